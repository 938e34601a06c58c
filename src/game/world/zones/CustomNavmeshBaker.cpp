/*
 * Builds the mesh on the first enabling and registers it with the scene's navigation on each one.
 */
#include "game/world/zones/CustomNavmeshBaker.h"

#include "engine/scene/SceneManager.h"

namespace tolvaris {

void CustomNavmeshBaker::OnEnabled() {
    // Clear does not reset this flag, so enabling again after it bakes nothing and adds nothing.
    if (!std::exchange(hasBaked, true))
        bakedData = BuildNavMesh(CollectNavGeometry(Object(), includeLayers), buildSettings);
    TryAddBakedData();
}

bool CustomNavmeshBaker::TryAddBakedData() {
    // A live handle means the data is still registered, so it is not added twice.
    if (!bakedData || !bakedDataInstance.expired())
        return false;
    bakedDataInstance = Scenes().System<Navigation>().AddData(bakedData, &Object());
    return true;
}

void CustomNavmeshBaker::RemoveAssignedData() {
    Scenes().System<Navigation>().RemoveData(bakedDataInstance);
}

void CustomNavmeshBaker::Clear() {
    RemoveAssignedData();
    bakedData = nullptr;
}

void CustomNavmeshBaker::ClearAll() {
    Scenes().System<Navigation>().RemoveAllData();
    bakedData = nullptr;
}

} // namespace tolvaris
