#pragma once

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/Component.h"

namespace tolvaris {

/// Bakes a navigation mesh from the colliders at and below its object, once, and offers it while enabled.
class CustomNavmeshBaker final : public Component {
public:
    /// False without data, and when the data is added already.
    bool TryAddBakedData();
    void RemoveAssignedData();
    /// Removes and forgets the data.
    void Clear();
    /// Also removes the meshes of other scenes.
    void ClearAll();

private:
    void OnEnabled() override;
    void OnDisabled() override { RemoveAssignedData(); }

    LayerMask includeLayers;
    NavBuildSettings buildSettings;
    SCENE_MEMBERS(CustomNavmeshBaker, Component, includeLayers, buildSettings)

    bool hasBaked = false;
    std::shared_ptr<const NavMeshData> bakedData;
    NavMeshHandle bakedDataInstance;
};

} // namespace tolvaris
