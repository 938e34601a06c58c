#include "game/art/MeshOnScreen.h"

#include "engine/platform/Rects.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace tolvaris {
namespace {

/// Thinner than this from its lowest corner to its highest, in metres, a mesh lies on the ground.
constexpr float flatMesh = 0.05f;
/// How many ways out the corners of a shape that keeps it are looked for in.
constexpr int extremeWays = 64;

} // namespace

std::optional<Rect> StandingMeshOnScreen(const MeshRenderer& renderer, const Camera& camera) {
    return StandingMeshOnScreen(renderer, camera.Projection());
}

std::optional<Rect> StandingMeshOnScreen(const MeshRenderer& renderer, const ScreenProjection& projection) {
    if (!renderer.GetMesh())
        return std::nullopt;
    const Mat4 toWorld = renderer.MeshToWorld();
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

std::optional<Rect> StandingMeshesOnScreen(const SceneObject& root, const ScreenProjection& projection) {
    std::optional<Rect> drawn;
    if (!root.IsActiveInHierarchy())
        return drawn;
    for (const Ref<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>())
        if (const std::optional<Rect> own = StandingMeshOnScreen(*renderer, projection))
            drawn = drawn ? Union(*drawn, *own) : *own;
    return drawn;
}

void RigidMeshes::Gather(const SceneObject& root) {
    if (of != &root) {
        renderers = root.GetComponentsInChildren<MeshRenderer>(Inactive::Include);
        drawn.clear();
        for (const Ref<MeshRenderer>& renderer : renderers)
            drawn.push_back({&renderer->Object(), false});
        of = &root;
    }
    removalsSeen = root.Scenes().ComponentRemovals();
    // Below an active root, one is drawn where its own object is active, as the search of the drawn ones finds; one
    // that lies flat as it stands now is left out as that search leaves it out.
    const Mat4 toRoot = glm::inverse(root.WorldMatrix());
    std::vector<Vec3> places;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const MeshRenderer& renderer = *renderers[i];
        // One destroyed is never drawn again, whatever becomes of its object.
        if (renderer.IsDestroyed())
            drawn[i].object = nullptr;
        drawn[i].drawn = drawn[i].object && renderer.Object().IsActiveInHierarchy();
        if (!drawn[i].drawn || !renderer.GetMesh())
            continue;
        const Mat4 toWorld = renderer.MeshToWorld(), meshToRoot = toRoot * toWorld;
        const std::size_t first = places.size();
        float low = std::numeric_limits<float>::infinity(), high = -low;
        for (const Vec3& place : renderer.GetMesh()->Places()) {
            const float y = (toWorld * Vec4(place, 1)).y;
            low = std::min(low, y);
            high = std::max(high, y);
            places.emplace_back(meshToRoot * Vec4(place, 1));
        }
        if (!(high - low >= flatMesh))
            places.resize(first);
    }
    // The screen rect's sides are drawn by the corners that lie furthest out across the camera's view, whichever way it
    // looks: those furthest out in each of a spread of ways, evenly over a sphere, reach all but as far.
    corners.clear();
    if (places.empty())
        return;
    // Each place is set against every way at once, which the compiler may do a few ways to an instruction.
    std::array<float, extremeWays> outX{}, outY{}, outZ{}, most{};
    std::array<std::uint32_t, extremeWays> furthest{};
    for (int way = 0; way < extremeWays; ++way) {
        const float up = 1 - (2 * static_cast<float>(way) + 1) / extremeWays, round = std::sqrt(1 - up * up);
        // A golden angle further round each time, in radians.
        const float turn = static_cast<float>(way) * 2.39996323f;
        outX[way] = round * std::cos(turn);
        outY[way] = up;
        outZ[way] = round * std::sin(turn);
        most[way] = -std::numeric_limits<float>::infinity();
    }
    for (std::uint32_t i = 0; i < places.size(); ++i) {
        const Vec3 place = places[i];
        for (int way = 0; way < extremeWays; ++way) {
            const float along = outX[way] * place.x + outY[way] * place.y + outZ[way] * place.z;
            const bool further = along > most[way];
            most[way] = further ? along : most[way];
            furthest[way] = further ? i : furthest[way];
        }
    }
    std::vector<bool> kept(places.size());
    for (const std::uint32_t i : furthest)
        kept[i] = true;
    for (std::size_t i = 0; i < places.size(); ++i)
        if (kept[i])
            corners.push_back(places[i]);
}

bool RigidMeshes::Changed(const SceneObject& root) {
    const std::uint64_t removals = root.Scenes().ComponentRemovals();
    if (removalsSeen == removals)
        return std::ranges::any_of(
            drawn, [](const Drawn& each) { return each.drawn != (each.object && each.object->IsActiveInHierarchy()); });
    removalsSeen = removals;
    bool changed = false;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // One destroyed is never drawn again, whatever becomes of its object.
        if (renderers[i]->IsDestroyed())
            drawn[i].object = nullptr;
        changed = changed || drawn[i].drawn != (drawn[i].object && renderers[i]->Object().IsActiveInHierarchy());
    }
    return changed;
}

std::optional<Rect> RigidMeshes::OnScreen(const SceneObject& root, const ScreenProjection& projection) {
    if (!root.IsActiveInHierarchy())
        return std::nullopt;
    if (of != &root || Changed(root))
        Gather(root);
    const Mat4& toWorld = root.WorldMatrix();
    std::optional<Rect> drawn;
    for (const Vec3& corner : corners) {
        const Vec3 point = projection.ToScreen(Vec3(toWorld * Vec4(corner, 1)));
        if (point.z <= 0)
            continue;
        const Vec2 pixel(point);
        drawn = drawn ? Rect{glm::min(drawn->min, pixel), glm::max(drawn->max, pixel)} : Rect{pixel, pixel};
    }
    return drawn;
}

} // namespace tolvaris
