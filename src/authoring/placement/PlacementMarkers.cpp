/*
 * Stands a preview model under a placed object and swaps it when the view key of its blueprint
 * changes.
 */
#include "authoring/placement/PlacementMarkers.h"

#include "authoring/records/BlueprintAssets.h"
#include "game/art/objects/IWorldObjectViewManager.h"

namespace tolvaris {

void ServerWorldObject::InitFromEditor() {
    if (!instance)
        return;
    Object().SetPosition(instance->position);
    Object().SetEulerAngles(instance->rotation);
}

void ServerWorldObject::UpdateView(IWorldObjectViewManager* viewManager) {
    if (!viewManager)
        return;
    // A missing instance or a deleted blueprint gives the empty key, which removes the preview.
    const auto kind = instance ? instance->blueprintId.lock() : nullptr;
    const std::string key = kind ? kind->view : "";
    // A view destroyed from elsewhere is built again even under the same key.
    if (view && !view->IsDestroyed() && key == currentViewKey)
        return;

    if (view)
        view->Object().Destroy();
    view = nullptr;
    currentViewKey = key;
    if (key.empty())
        return;
    view = viewManager->CreateWorldView(key);
    view->Object().SetParent(&Object());
    view->Object().SetLocalPosition(Vec3(0));
    view->Object().SetLocalEulerAngles(Vec3(0));
}

} // namespace tolvaris
