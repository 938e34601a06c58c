/*
 * Keeps the navigation meshes, finds the nearest walkable point among them and works out where a
 * step ends. The list owns each mesh's instance and callers get weak handles to it. A step is
 * first bent by the obstacles, then kept on its mesh by Slide, then checked against the obstacles
 * once more.
 */
#include "engine/nav/Navigation.h"

#include "engine/nav/MeshCollider.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {

NavMeshHandle Navigation::AddData(std::shared_ptr<const NavMeshData> data, SceneObject* owner) {
    if (!data)
        return {};
    return meshes.emplace_back(std::make_shared<NavMeshInstance>(NavMeshInstance{std::move(data), owner}));
}

void Navigation::RemoveData(const NavMeshHandle& handle) {
    // An expired handle locks to null, which the list never holds, so nothing is removed.
    std::erase(meshes, handle.lock());
}

std::optional<Navigation::Place> Navigation::FindNearest(Vec3 position, Vec3 reach) const {
    std::optional<Place> nearest;
    for (const auto& mesh : meshes) {
        const auto point = mesh->data->FindNearest(position, reach);
        // The strict comparison lets the mesh added first win when two are equally near.
        if (point &&
            (!nearest || glm::distance(point->position, position) < glm::distance(nearest->point.position, position)))
            nearest = {mesh, *point};
    }
    return nearest;
}

NavPoint Navigation::Step(const NavMeshData& mesh, const NavPoint& from, Vec3 offset) const {
    Vec3 target = from.position + offset;
    // Each obstacle bends the target that the one before it left, so their order can change the
    // result.
    for (const NavObstacle* obstacle : obstacles)
        if (obstacle->MayMeet(from.position, target))
            target = obstacle->Deflect(from.position, target);
    const NavPoint reached = mesh.Slide(from, target);
    // Sliding along an edge of the mesh can lead into an obstacle after all.
    for (const NavObstacle* obstacle : obstacles)
        if (obstacle->MayMeet(reached.position, reached.position) && obstacle->Contains(reached.position) &&
            !obstacle->Contains(from.position))
            return from;
    return reached;
}

void InstallNavigation(SceneManager& scenes) {
    scenes.AddSystem<Physics>();
    scenes.AddSystem<Navigation>();
    scenes.Registry().Add<BoxCollider, MeshCollider, NavAgent, NavObstacle>();
}

} // namespace tolvaris
