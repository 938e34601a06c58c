/*
 * Caches a collider's world triangles in a tree, rebuilt on demand once the pose version has
 * changed or the surface was forgotten, and enters the collider with Physics while it is enabled.
 */
#include "engine/nav/Collider.h"

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/Physics.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {

const TriangleTree& Collider::Surface() {
    if (!surface || surfacePose != Object().PoseVersion()) {
        surface.emplace(WorldTriangles());
        surfacePose = Object().PoseVersion();
    }
    return *surface;
}

void Collider::ForgetSurface() {
    surface.reset();
    // The slot holds the maximum while Physics does not keep this collider, so there is nothing to
    // forget there.
    if (physicsSlot != std::numeric_limits<std::uint32_t>::max())
        Scenes().System<Physics>().Forget(*this);
}

void Collider::AddTo(NavGeometry& geometry) const {
    std::vector<Triangle>& list = walkable ? geometry.ground : geometry.obstacles;
    const std::vector<Triangle> triangles = WorldTriangles();
    list.insert(list.end(), triangles.begin(), triangles.end());
}

void Collider::OnEnabled() {
    Scenes().System<Physics>().Add(*this);
}

void Collider::OnDisabled() {
    Scenes().System<Physics>().Remove(*this);
}

} // namespace tolvaris
