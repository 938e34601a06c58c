#pragma once

#include "engine/nav/NavMeshData.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/SceneObject.h"

namespace tolvaris {

class NavObstacle;

/// Navigation data that has been added to the scenes.
struct NavMeshInstance {
    std::shared_ptr<const NavMeshData> data;
    WeakRef<SceneObject> owner;
};

/// Expires when its data is removed.
using NavMeshHandle = std::weak_ptr<const NavMeshInstance>;

/// The navigation meshes that agents can stand on. Meshes do not join: an agent stays on one until it is moved off it.
class Navigation final : public EngineSystem {
public:
    struct Place {
        NavMeshHandle mesh;
        NavPoint point;
    };

    /// Null data adds nothing and gives an expired handle.
    NavMeshHandle AddData(std::shared_ptr<const NavMeshData> data, SceneObject* owner = nullptr);
    void RemoveData(const NavMeshHandle& handle);
    void RemoveAllData() { meshes.clear(); }

    /// The closest walkable point of any mesh, up to `reach` away along each axis.
    std::optional<Place> FindNearest(Vec3 position, Vec3 reach) const;
    /// Where a step over a mesh ends, once its edges and the obstacles have had their say.
    NavPoint Step(const NavMeshData& mesh, const NavPoint& from, Vec3 offset) const;

private:
    friend class NavObstacle;

    std::vector<const NavObstacle*> obstacles;
    std::vector<std::shared_ptr<const NavMeshInstance>> meshes;
};

/// Gives the scenes colliders, ray casts, triggers and navigation.
void InstallNavigation(SceneManager& scenes);

} // namespace tolvaris
