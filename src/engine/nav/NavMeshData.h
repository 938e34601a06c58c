#pragma once

#include "engine/nav/Triangle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace tolvaris {

/// A place on a navigation mesh. It means something only to the mesh that gave it out.
struct NavPoint {
    Vec3 position{};
    std::uint64_t polygon = 0;
};

/// The walkable surface of one place, ready to be asked for ways across it. See `BuildNavMesh`.
class NavMeshData {
public:
    /// Takes over a finished Detour mesh.
    explicit NavMeshData(dtNavMesh* detourMesh);

    /// The closest point of the surface, looked for up to `reach` away along each axis.
    std::optional<NavPoint> FindNearest(Vec3 position, Vec3 reach) const;

    /// Walks straight towards `target`, sliding along the edges in the way and following the surface's height.
    NavPoint Slide(const NavPoint& from, Vec3 target) const;

    /// The corners of the shortest way, without its start. When `to` cannot be reached, the way ends as close to it as
    /// possible.
    std::vector<Vec3> FindPath(const NavPoint& from, const NavPoint& to) const;

private:
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query;
};

} // namespace tolvaris
