#pragma once

#include "engine/nav/NavMeshData.h"
#include "engine/scene/LayerMask.h"

#include <boost/describe/class.hpp>

namespace tolvaris {

class SceneObject;

/// What a navigation mesh is built from, in world space.
struct NavGeometry {
    /// An upright solid that nobody can stand on or in.
    struct Block {
        std::array<Vec3, 4> footprint{}; ///< In order around the outline; the heights are not read.
        float bottom = 0;
        float top = 0;
    };

    std::vector<Triangle> ground;    ///< Walkable where it is level enough.
    std::vector<Triangle> obstacles; ///< Never walkable.
    std::vector<Block> blocks;
};

/// Who walks on a navigation mesh, and how finely it follows the geometry. Lengths are world units.
struct NavBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 2;
    float maxClimb = 0.5f;
    float maxSlope = 42; ///< Degrees.
    float voxelSize = 0.4f;
    float minRegionArea = 12; ///< Smaller islands, such as the tops of rocks, are dropped.
};
BOOST_DESCRIBE_STRUCT(NavBuildSettings, (), (agentRadius, agentHeight, maxClimb, maxSlope, voxelSize, minRegionArea))

/// The enabled colliders at and below `root` that are on one of `layers`. The root itself may be switched off.
NavGeometry CollectNavGeometry(const SceneObject& root, LayerMask layers = LayerMask::All());

/// Null when nothing in the geometry is walkable. Throws when the geometry is too large for the voxel size.
std::shared_ptr<const NavMeshData> BuildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings = {});

} // namespace tolvaris
