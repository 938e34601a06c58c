/*
 * Builds camera-facing bands from rows of points and queues them. A line converts its given
 * points, a trail ages and records marks of its object's position; both hand a fresh list to
 * SubmitStrip, which refills the renderer's one mesh and buffer.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderLibrary.h"
#include "engine/render/RenderQueue.h"

namespace tolvaris {

const MaterialPtr& StripRenderer::UsualMaterial() const {
    return additive ? Library().additive : Library().fade;
}

void StripRenderer::SubmitStrip(RenderQueue& queue, std::span<const StripPoint> points, bool loop, Color tint) {
    // Fewer than two points span no band, and points.back() below needs at least one.
    if (points.size() < 2)
        return;
    strip.Clear();
    AddStrip(strip, points, loop, queue.View());
    buffer.Set(strip.vertices, strip.indices);
    queue.Add(KeyFor(buffer), MakeInstance(Mat4(1), ToColor32(tint)), {sortingOrder, points.back().position});
}

void LineRenderer::Submit(RenderQueue& queue) {
    std::vector<StripPoint> points;
    for (const Vec3& position : positions)
        points.push_back({worldSpace ? position : Object().TransformPoint(position), width, {}});
    SubmitStrip(queue, points, loop, color);
}

void TrailRenderer::OnLateUpdate() {
    for (Mark& mark : marks)
        mark.age += DeltaTime();
    // Erasing before the new mark is added lets that one start at age 0.
    std::erase_if(marks, [this](const Mark& mark) { return mark.age > time; });
    constexpr float shortestStep = 0.03f;
    if (marks.empty() || glm::distance(marks.back().position, Object().Position()) > shortestStep)
        marks.push_back({Object().Position()});
}

void TrailRenderer::OnDisabled() {
    StripRenderer::OnDisabled();
    Clear();
}

void TrailRenderer::Submit(RenderQueue& queue) {
    std::vector<StripPoint> points;
    for (const Mark& mark : marks) {
        const float faded = InverseLerp(0, time, mark.age);
        // With width 0.2 and time 0.3, a mark aged 0.15 is half faded and 0.1 wide.
        points.push_back(
            {mark.position, width * (1 - faded), ToColor32(Lerp(color, endColor.value_or(color.WithAlpha(0)), faded))});
    }
    SubmitStrip(queue, points, false, Color::White());
}

} // namespace tolvaris
