#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class LineRenderer;

class IAreaPinger : public virtual RefCounted {
public:
    using Outline = std::vector<Vec3>;

    struct Circle {
        Vec3 center;
        float radius = 0;
    };

    /// Flashes these shapes, given in map positions, in place of any earlier ones.
    virtual void Ping(const std::vector<Outline>& areaLists, const std::vector<Circle>& pointList) = 0;
    void Ping(const Outline& points) { Ping({points}, {}); }
};

/// Draws each shape with one of its lines, outlines first. Shapes beyond the last line are left out.
class AreaPinger final : public Component, public IAreaPinger {
public:
    using IAreaPinger::Ping;
    void Ping(const std::vector<Outline>& areaLists, const std::vector<Circle>& pointList) override;

private:
    void OnUpdate() override;

    Outline CreateCircle(const Circle& circle) const;
    void Draw(const std::vector<Outline>& shapes);
    void SetAlpha(float alpha);

    std::vector<Ref<LineRenderer>> lineRenderers;
    /// In real seconds.
    float duration = 3;
    int pingCount = 3;
    int circleResolution = 32;
    float circleRadiusScale = 1;
    SCENE_MEMBERS(AreaPinger, Component, lineRenderers, duration, pingCount, circleResolution, circleRadiusScale)

    /// Set while pinging.
    std::optional<double> startTime;
    Tween flash;
};

} // namespace tolvaris
