/*
 * Draws lines and spheres that show how an area judges a point and how large a model is taken to
 * be. Everything goes straight into the given DebugLines, and nothing is kept between calls.
 */
#include "authoring/placement/WorldGuides.h"

#include "authoring/splines/SplineSampler.h"
#include "engine/render/DebugLines.h"
#include "game/art/objects/WorldObjectVisualBase.h"
#include "game/state/areas/AreaData.h"

namespace tolvaris {
namespace {

constexpr Color green{0, 1, 0, 1};
constexpr Color grey{0.5f, 0.5f, 0.5f, 1};
constexpr Color cyan{0, 1, 1, 1};
constexpr Color magenta{1, 0, 1, 1};

void AddFlatRing(DebugLines& lines, Vec3 center, float radius, int corners) {
    std::vector<Vec3> ring;
    // Half a step of offset turns four corners to 45, 135, 225 and 315 degrees, so the square's
    // sides run along the axes.
    for (int i = 0; i < corners; ++i)
        ring.push_back(center + AngleAxis((i + 0.5f) * 360 / corners, Axis::up) * Axis::forward * radius);
    lines.AddPath(ring, true);
}

} // namespace

void DrawAreaGuides(DebugLines& lines, const AreaData& area, Vec3 point) {
    if (area.Knots().empty())
        return;
    // The edge tests, the nearest points and the drawn marker all use the point at height 0.
    point.y = 0;
    for (const AreaData::Segment& edge : area.Segments()) {
        const Color color = edge.IsWithinBoundsAndAbove(point) ? green : grey;
        lines.AddSphere(edge.from, 1.1f, color);
        lines.AddSphere(edge.to, 0.5f, color);
        lines.AddLine(edge.from, edge.to, color);
    }
    lines.AddSphere(point, 1, area.IsPointInside(point) ? green : grey);
    lines.AddLine(point, SplineSampler(Spline::Through(area.Knots(), true)).GetNearestPoint(point).position, cyan);
    lines.AddLine(point, area.GetClosestPoint(point).point, magenta);
}

void DrawVisualGuides(DebugLines& lines, const WorldObjectVisualBase& visual) {
    constexpr int circleCorners = 24;
    const Vec3 foot = visual.Object().Position();
    // A radius of the square root of one half gives the square sides of length 1.
    AddFlatRing(lines, foot + Axis::up * visual.Height(), std::sqrt(0.5f), 4);
    AddFlatRing(lines, foot, visual.SelectionIndicatorSize() * 1.07f, circleCorners);
    AddFlatRing(lines, foot, visual.BlobShadowSize() * 0.3f, circleCorners);
}

} // namespace tolvaris
