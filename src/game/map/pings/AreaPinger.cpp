/*
 * Flashes outlines and circles on the map through a set of line renderers that share one alpha. A
 * ping draws the shapes and starts a looping fade; the frame update switches the lines off once
 * the duration is over.
 */
#include "game/map/pings/AreaPinger.h"

#include "core/Scheduler.h"
#include "engine/anim/Tweens.h"
#include "engine/render/LineRenderer.h"

namespace tolvaris {

void AreaPinger::Ping(const std::vector<Outline>& areaLists, const std::vector<Circle>& pointList) {
    std::vector<Outline> shapes = areaLists;
    for (const Circle& circle : pointList)
        shapes.push_back(CreateCircle(circle));
    Draw(shapes);

    startTime = Clock().RealtimeSinceStartup();
    SetAlpha(1);
    // Ends the earlier flash, as two running tweens would both write the alpha.
    flash.Kill();
    // Each loop takes an equal share of the duration: 3 seconds and 3 pings give one second a
    // fade.
    flash = TweenFloat(this, 1, 0, duration / static_cast<float>(pingCount), [this](float alpha) { SetAlpha(alpha); })
                .SetEase(Ease::InOutCubic)
                .SetLoops(pingCount);
}

void AreaPinger::OnUpdate() {
    if (startTime && Clock().RealtimeSinceStartup() - *startTime > duration) {
        startTime.reset();
        Draw({});
    }
}

IAreaPinger::Outline AreaPinger::CreateCircle(const Circle& circle) const {
    const float radius = circle.radius * circleRadiusScale;
    Outline points;
    for (int k = 0; k < circleResolution; ++k) {
        // Stops a step short of the full turn: of 32 points, the last lies at 348.75 degrees.
        const float angle = 2 * pi * static_cast<float>(k) / static_cast<float>(circleResolution);
        points.emplace_back(circle.center.x + std::cos(angle) * radius, 0, circle.center.z + std::sin(angle) * radius);
    }
    return points;
}

void AreaPinger::Draw(const std::vector<Outline>& shapes) {
    for (std::size_t i = 0; i < lineRenderers.size(); ++i) {
        lineRenderers[i]->SetEnabled(i < shapes.size());
        if (i < shapes.size())
            lineRenderers[i]->SetPositions(shapes[i]);
    }
}

void AreaPinger::SetAlpha(float alpha) {
    for (const auto& line : lineRenderers)
        line->SetColor(line->GetColor().WithAlpha(alpha));
}

} // namespace tolvaris
