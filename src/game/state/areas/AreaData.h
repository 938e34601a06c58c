#pragma once

#include "engine/platform/Math.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace tolvaris {

struct AreaBlueprint;
class IBlueprintProvider;

/// The nearest point of a shape. A shape without points answers the origin, at the largest distance.
struct ClosestPoint {
    Vec3 point{0};
    float distance = std::numeric_limits<float>::max();
};

/// One area of a zone: a polygon in the ground plane.
class AreaData {
public:
    /// One edge of the outline, at height 0. An edge of no length has no `dir` and no `normal` (both zero).
    struct Segment {
        Vec3 from, to, vec;
        float distance = 0;
        Vec3 dir, normal;
        float minX = 0, maxX = 0;

        static Segment Create(Vec3 from, Vec3 to);

        /// Whether a ray from `position` toward -z crosses this edge, by the rule that the server shares
        /// (`CrossesBelow`): the edge's x range is open at `maxX`, so that a ray through a knot crosses the outline
        /// once.
        bool IsWithinBoundsAndAbove(Vec3 position) const;
        /// The distance includes the position's height.
        ClosestPoint GetClosestPoint(Vec3 position) const;
    };

    /// `knots` are world positions; the outline closes itself. Without knots the area holds no point.
    AreaData(std::int64_t areaId, int priority, std::vector<Vec3> knots);

    /// Binds the blueprint. A later refresh of the game data does not bind it again.
    void Initialize(const IBlueprintProvider& blueprintProvider);

    std::int64_t AreaId() const { return areaId; }
    /// Where areas overlap, the higher one wins.
    int Priority() const { return priority; }
    /// The mean of the knots, their height included.
    Vec3 Center() const { return worldCenter; }
    const std::vector<Vec3>& Knots() const { return knots; }
    /// The first edge runs from the last knot to the first.
    const std::vector<Segment>& Segments() const { return segments; }

    /// Ignores the height.
    bool IsPointInside(Vec3 point) const;
    /// A position inside is its own closest point.
    ClosestPoint GetClosestPoint(Vec3 position) const;

    /// Null before `Initialize`.
    std::shared_ptr<const AreaBlueprint> blueprint;

private:
    void RebuildCachedSegments();

    std::int64_t areaId;
    int priority;
    std::vector<Vec3> knots;
    Vec3 worldCenter{0};
    std::vector<Segment> segments;
};

} // namespace tolvaris
