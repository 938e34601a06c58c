/*
 * Answers questions about a finished Detour mesh: the nearest point, a slide along the surface and
 * a path. A NavPoint carries the polygon it lies on, so Slide and FindPath start there without
 * searching for it. They share one query object, whose search nodes change even though the methods
 * are const, so calls on one mesh must not overlap across threads.
 */
#include "engine/nav/NavMeshData.h"

#include "engine/nav/WorldLimits.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <new>

namespace tolvaris {
namespace {

constexpr int maxSearchNodes = 4096;
constexpr int maxPathPolygons = 512;
constexpr int maxPathCorners = 128;
constexpr int maxSlidePolygons = 64;

const dtQueryFilter everyPolygon;

dtPolyRef PolygonOf(const NavPoint& point) {
    return static_cast<dtPolyRef>(point.polygon);
}

NavPoint ClosestOnPolygon(const dtNavMeshQuery& query, dtPolyRef polygon, Vec3 position) {
    NavPoint closest{position, polygon};
    query.closestPointOnPoly(polygon, &position.x, &closest.position.x, nullptr);
    return closest;
}

} // namespace

// Owns `detourMesh` from the first initializer on, so it is freed even when the query fails and
// this throws.
NavMeshData::NavMeshData(dtNavMesh* detourMesh)
    : mesh(detourMesh, dtFreeNavMesh), query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery) {
    if (!query || dtStatusFailed(query->init(mesh.get(), maxSearchNodes)))
        throw std::bad_alloc();
}

std::optional<NavPoint> NavMeshData::FindNearest(Vec3 position, Vec3 reach) const {
    if (!IsWithinWorld(position))
        return std::nullopt;
    dtPolyRef polygon = 0;
    Vec3 nearest{};
    query->findNearestPoly(&position.x, &reach.x, &everyPolygon, &polygon, &nearest.x);
    // Detour tests the polygons' bounds only, which can be much larger than the polygons.
    if (polygon == 0 || glm::any(glm::greaterThan(glm::abs(nearest - position), reach)))
        return std::nullopt;
    return NavPoint{nearest, polygon};
}

NavPoint NavMeshData::Slide(const NavPoint& from, Vec3 target) const {
    if (!IsWithinWorld(target))
        return from;
    std::array<dtPolyRef, maxSlidePolygons> visited{};
    int visitedCount = 0;
    Vec3 reached{};
    query->moveAlongSurface(PolygonOf(from), &from.position.x, &target.x, &everyPolygon, &reached.x, visited.data(),
                            &visitedCount, maxSlidePolygons);
    if (visitedCount == 0)
        return from;
    // moveAlongSurface does not project its result onto the surface, so the height comes from the
    // last polygon visited.
    return ClosestOnPolygon(*query, visited[static_cast<std::size_t>(visitedCount) - 1], reached);
}

std::vector<Vec3> NavMeshData::FindPath(const NavPoint& from, const NavPoint& to) const {
    std::array<dtPolyRef, maxPathPolygons> polygons{};
    int polygonCount = 0;
    query->findPath(PolygonOf(from), PolygonOf(to), &from.position.x, &to.position.x, &everyPolygon, polygons.data(),
                    &polygonCount, maxPathPolygons);
    if (polygonCount == 0)
        return {};

    // A path that falls short ends on another polygon than that of `to`, so the end is moved to
    // the closest point there.
    const Vec3 end =
        ClosestOnPolygon(*query, polygons[static_cast<std::size_t>(polygonCount) - 1], to.position).position;
    std::array<Vec3, maxPathCorners> corners{};
    int cornerCount = 0;
    query->findStraightPath(&from.position.x, &end.x, polygons.data(), polygonCount, &corners[0].x, nullptr, nullptr,
                            &cornerCount, maxPathCorners);
    // The first corner is the start itself: A, B, C comes back as B, C, and a lone corner leaves
    // nowhere to go.
    if (cornerCount < 2)
        return {};
    return {corners.begin() + 1, corners.begin() + cornerCount};
}

} // namespace tolvaris
