/*
 * Answers where a point lies relative to a polygon on the ground plane. The constructor turns the
 * knots into flat edges once, and both the inside test and the closest-point search walk that
 * stored list, so code that changed the knots would have to rebuild it. The height of a knot
 * survives only in the center.
 */
#include "game/state/areas/AreaData.h"

#include "domain/Blueprints.h"
#include "domain/movement/Outline.h"
#include "game/state/movement/DomainVector3Extensions.h"

#include <algorithm>

namespace tolvaris {

AreaData::Segment AreaData::Segment::Create(Vec3 from, Vec3 to) {
    Segment segment;
    segment.from = {from.x, 0, from.z};
    segment.to = {to.x, 0, to.z};
    segment.vec = segment.to - segment.from;
    segment.distance = glm::length(segment.vec);
    if (segment.distance > 0) {
        segment.dir = segment.vec / segment.distance;
        // The direction turned a quarter in the ground plane: `dir` (1, 0, 0) gives (0, 0, -1).
        segment.normal = {segment.dir.z, 0, -segment.dir.x};
    }
    segment.minX = std::min(from.x, to.x);
    segment.maxX = std::max(from.x, to.x);
    return segment;
}

bool AreaData::Segment::IsWithinBoundsAndAbove(Vec3 position) const {
    return CrossesBelow(ToDomainVector(from), ToDomainVector(to), ToDomainVector(position));
}

ClosestPoint AreaData::Segment::GetClosestPoint(Vec3 position) const {
    // Avoids a division by zero. The default answer has the largest distance, so it never replaces
    // a candidate in `AreaData::GetClosestPoint`.
    if (distance == 0)
        return {};
    // The quotient is the projection's place along the edge, 0 at `from` and 1 at `to`. For an
    // edge from (0, 0, 0) to (4, 0, 0) and position (1, 0, 3) it is 4 / 16 = 0.25, so the point is
    // (1, 0, 0) at distance 3.
    const Vec3 closest = Lerp(from, to, glm::dot(position - from, vec) / (distance * distance));
    return {closest, glm::distance(position, closest)};
}

AreaData::AreaData(std::int64_t areaId, int priority, std::vector<Vec3> knots)
    : areaId(areaId), priority(priority), knots(std::move(knots)) {
    RebuildCachedSegments();
}

void AreaData::Initialize(const IBlueprintProvider& blueprintProvider) {
    blueprint = blueprintProvider.Get(Id<AreaBlueprint>(areaId));
}

bool AreaData::IsPointInside(Vec3 point) const {
    const auto crosses = [point](const Segment& segment) { return segment.IsWithinBoundsAndAbove(point); };
    // An odd number of crossings means inside. For a square from (0, 0) to (4, 4) in x and z, the
    // point (1, 1) crosses one edge, while (1, 5) crosses two and is outside.
    return std::ranges::count_if(segments, crosses) % 2 == 1;
}

ClosestPoint AreaData::GetClosestPoint(Vec3 position) const {
    if (IsPointInside(position))
        return {position, 0};
    ClosestPoint best;
    for (const Segment& segment : segments)
        if (const ClosestPoint candidate = segment.GetClosestPoint(position); candidate.distance < best.distance)
            best = candidate;
    return best;
}

void AreaData::RebuildCachedSegments() {
    worldCenter = Vec3(0);
    segments.clear();
    if (knots.empty())
        return;
    Vec3 previous = knots.back();
    for (const Vec3& knot : knots) {
        segments.push_back(Segment::Create(previous, knot));
        worldCenter += knot;
        previous = knot;
    }
    worldCenter /= static_cast<float>(knots.size());
}

} // namespace tolvaris
