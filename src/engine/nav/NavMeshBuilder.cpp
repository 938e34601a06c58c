/*
 * Turns triangles and blocks in world space into a Detour mesh. One Builder makes the triangles
 * solid voxels, cuts the open space above them down to where an agent's centre fits, and traces
 * the regions left into polygons with finer heights, which CreateDetourMesh packs for NavMeshData.
 * Each stage reads what the one before left in the members, so their order is fixed. A failed
 * stage throws through Require, and the owning pointers then free what was built.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "core/Errors.h"
#include "engine/nav/Collider.h"
#include "engine/nav/WorldLimits.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace tolvaris {
namespace {

constexpr float voxelHeight = 0.05f;
constexpr float maxVoxelsPerSide = 4096;
constexpr float maxEdgeLength = 10;
constexpr float maxOutlineError = 1.2f; // In voxels.
constexpr float heightSampleDistance = 1.5f;
constexpr float maxHeightError = 0.08f;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Require(bool succeeded, const char* stage) {
    if (!succeeded)
        throw Error(std::string("Could not build the navigation mesh: ") + stage);
}

// Rounds up to whole voxels, so a length of 1 at a voxel size of 0.4 gives 3. NaN fails the range
// test as well, and the upper limit keeps the cast to int defined.
int Voxels(float length, float voxelSize) {
    constexpr float mostVoxels = 1 << 24;
    const float count = std::ceil(length / voxelSize);
    Require(count >= 0 && count <= mostVoxels, "a setting is out of range");
    return static_cast<int>(count);
}

// The upward share of the normal is the cosine of the slope: at a limit of 42 degrees it must
// exceed about 0.743, so a 45-degree face with 0.707 fails. The absolute value accepts either
// winding, and a triangle without area fails because 0 is not above 0.
bool IsLevelEnough(const Triangle& triangle, float maxSlope) {
    const Vec3 normal = glm::cross(triangle[1] - triangle[0], triangle[2] - triangle[0]);
    return std::abs(normal.y) > glm::length(normal) * std::cos(glm::radians(maxSlope));
}

/// Carries one build through Recast's stages.
class Builder {
public:
    Builder(const NavGeometry& geometry, const NavBuildSettings& settings)
        : geometry(geometry), settings(settings), headroom(Voxels(settings.agentHeight, voxelHeight)),
          climb(Voxels(settings.maxClimb, voxelHeight)) {}

    std::shared_ptr<const NavMeshData> Build() {
        Rasterize();
        FindWalkableRegions();
        TracePolygons();
        return polygons->npolys > 0 ? CreateDetourMesh() : nullptr;
    }

private:
    void Rasterize() {
        // Needs at least one ground triangle, which BuildNavMesh makes sure of. Ground alone sets
        // the bounds across; obstacles are clipped to them.
        Vec3 low = geometry.ground.front()[0];
        Vec3 high = low;
        for (const Triangle& triangle : geometry.ground) {
            for (const Vec3& corner : triangle) {
                low = glm::min(low, corner);
                high = glm::max(high, corner);
            }
        }
        // Starting a hair less than a voxel below puts level ground at the top of its voxel, where agents will stand.
        low.y -= voxelHeight * 0.99f;
        high.y += settings.agentHeight;
        const Vec3 size = high - low;
        // The voxel size is tested before it divides. At 0.4 a side may measure up to about 1638
        // units.
        Require(settings.voxelSize > 0 && std::max(size.x, size.z) / settings.voxelSize <= maxVoxelsPerSide,
                "too many voxels");

        // The extra column takes in corners exactly on the high side: 40 units at 0.4 make 100
        // voxels, and such a corner falls in the 101st. It also leaves ground without any width
        // one column.
        Require(rcCreateHeightfield(&context, *solid, Voxels(size.x, settings.voxelSize) + 1,
                                    Voxels(size.z, settings.voxelSize) + 1, &low.x, &high.x, settings.voxelSize,
                                    voxelHeight),
                "voxels");
        for (const Triangle& triangle : geometry.ground)
            Rasterize(triangle, IsLevelEnough(triangle, settings.maxSlope) ? RC_WALKABLE_AREA : RC_NULL_AREA);
        for (const Triangle& triangle : geometry.obstacles)
            Rasterize(triangle, RC_NULL_AREA);
        rcFilterWalkableLowHeightSpans(&context, headroom, *solid);
    }

    void Rasterize(const Triangle& triangle, unsigned char area) {
        Require(rcRasterizeTriangle(&context, &triangle[0].x, &triangle[1].x, &triangle[2].x, area, *solid), "voxels");
    }

    void FindWalkableRegions() {
        Require(rcBuildCompactHeightfield(&context, headroom, climb, *solid, *open), "open space");
        // Strikes out floors from an agent's height below the block, where its head would hit, to
        // a climb above the top, so that it cannot step up. With the default settings a block from
        // 0 to 1 covers floors from -2 to 1.5.
        for (const NavGeometry::Block& block : geometry.blocks) {
            rcMarkConvexPolyArea(&context, &block.footprint[0].x, static_cast<int>(block.footprint.size()),
                                 block.bottom - settings.agentHeight, block.top + settings.maxClimb, RC_NULL_AREA,
                                 *open);
        }
        // Erosion follows the blocks so that agents keep their radius away from those too.
        Require(rcErodeWalkableArea(&context, Voxels(settings.agentRadius, settings.voxelSize), *open), "erosion");

        // Counted in cells: 12 square units at 0.4 give 75. Islands below that are dropped, and
        // regions below 300 are merged with a neighbour where possible.
        const int minArea = Voxels(settings.minRegionArea, settings.voxelSize * settings.voxelSize);
        Require(rcBuildDistanceField(&context, *open) && rcBuildRegions(&context, *open, 0, minArea, 4 * minArea),
                "regions");
    }

    void TracePolygons() {
        const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
        Require(rcBuildContours(&context, *open, maxOutlineError, Voxels(maxEdgeLength, settings.voxelSize), *outlines),
                "outlines");
        Require(rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons), "polygons");
        Require(rcBuildPolyMeshDetail(&context, *polygons, *open, heightSampleDistance, maxHeightError, *heights),
                "heights");
        // Recast lifts the detail mesh by a voxel, which would leave feet hovering.
        for (int vertex = 0; vertex < heights->nverts; ++vertex)
            heights->verts[vertex * 3 + 1] -= voxelHeight;
    }

    std::shared_ptr<const NavMeshData> CreateDetourMesh() {
        // Detour's queries skip polygons that have no flag.
        std::fill_n(polygons->flags, polygons->npolys, 1);

        dtNavMeshCreateParams params{};
        params.verts = polygons->verts;
        params.vertCount = polygons->nverts;
        params.polys = polygons->polys;
        params.polyAreas = polygons->areas;
        params.polyFlags = polygons->flags;
        params.polyCount = polygons->npolys;
        params.nvp = polygons->nvp;
        params.detailMeshes = heights->meshes;
        params.detailVerts = heights->verts;
        params.detailVertsCount = heights->nverts;
        params.detailTris = heights->tris;
        params.detailTriCount = heights->ntris;
        params.walkableHeight = settings.agentHeight;
        params.walkableRadius = settings.agentRadius;
        params.walkableClimb = settings.maxClimb;
        params.cs = polygons->cs;
        params.ch = polygons->ch;
        std::copy_n(polygons->bmin, 3, params.bmin);
        std::copy_n(polygons->bmax, 3, params.bmax);

        unsigned char* data = nullptr;
        int dataSize = 0;
        Require(dtCreateNavMeshData(&params, &data, &dataSize), "mesh data");
        Owned<dtNavMesh> mesh(dtAllocNavMesh(), dtFreeNavMesh);
        // With DT_TILE_FREE_DATA the mesh frees the data once it has taken it over. When init
        // fails, the data still belongs to this function and has to be freed before Require
        // throws.
        const bool adopted = dtStatusSucceed(mesh->init(data, dataSize, DT_TILE_FREE_DATA));
        if (!adopted)
            dtFree(data);
        Require(adopted, "mesh data");
        return std::make_shared<NavMeshData>(mesh.release());
    }

    const NavGeometry& geometry;
    const NavBuildSettings& settings;
    int headroom;
    int climb;
    rcContext context{false};
    Owned<rcHeightfield> solid{rcAllocHeightfield(), rcFreeHeightField};
    Owned<rcCompactHeightfield> open{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
    Owned<rcPolyMesh> polygons{rcAllocPolyMesh(), rcFreePolyMesh};
    Owned<rcPolyMeshDetail> heights{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

} // namespace

NavGeometry CollectNavGeometry(const SceneObject& root, LayerMask layers) {
    NavGeometry geometry;
    for (const Ref<Collider>& collider : root.GetComponentsInChildren<Collider>())
        if (collider->IsEnabled() && layers.Contains(collider->Object().Layer()))
            collider->AddTo(geometry);
    return geometry;
}

// The world test comes first, so a stray obstacle throws even when there is no ground.
std::shared_ptr<const NavMeshData> BuildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings) {
    Require(std::ranges::none_of(geometry.ground, LeavesWorld) && std::ranges::none_of(geometry.obstacles, LeavesWorld),
            "a collider lies outside the world");
    return geometry.ground.empty() ? nullptr : Builder(geometry, settings).Build();
}

} // namespace tolvaris
