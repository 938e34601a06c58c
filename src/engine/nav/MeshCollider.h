#pragma once

#include "engine/nav/Collider.h"

namespace tolvaris {

/// The opaque meshes at and below its object, as they are drawn. For scenery, whose parts never move among themselves.
class MeshCollider final : public Collider {
    std::vector<Triangle> WorldTriangles() const override;

    SCENE_MEMBERS(MeshCollider, Collider)
};

} // namespace tolvaris
