#include "game/art/MeshOnScreen.h"

#include "engine/platform/Rects.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <limits>

namespace tolvaris {
namespace {

/// Thinner than this from its lowest corner to its highest, in metres, a mesh lies on the ground.
constexpr float flatMesh = 0.05f;

} // namespace

std::optional<Rect> StandingMeshOnScreen(const MeshRenderer& renderer, const Camera& camera) {
    if (!renderer.GetMesh())
        return std::nullopt;
    const Mat4 toWorld = renderer.MeshToWorld();
    const ScreenProjection projection = camera.Projection();
    std::optional<Rect> own;
    float low = std::numeric_limits<float>::infinity(), high = -low;
    for (const Vec3& place : renderer.GetMesh()->Places()) {
        const Vec3 world(toWorld * Vec4(place, 1));
        const Vec3 point = projection.ToScreen(world);
        if (point.z <= 0)
            continue;
        low = std::min(low, world.y);
        high = std::max(high, world.y);
        const Vec2 pixel(point);
        own = own ? Rect{glm::min(own->min, pixel), glm::max(own->max, pixel)} : Rect{pixel, pixel};
    }
    if (own && high - low >= flatMesh)
        return own;
    return std::nullopt;
}

std::optional<Rect> StandingMeshesOnScreen(const SceneObject& root, const Camera& camera) {
    std::optional<Rect> drawn;
    if (!root.IsActiveInHierarchy())
        return drawn;
    for (const Ref<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>())
        if (const std::optional<Rect> own = StandingMeshOnScreen(*renderer, camera))
            drawn = drawn ? Union(*drawn, *own) : *own;
    return drawn;
}

} // namespace tolvaris
