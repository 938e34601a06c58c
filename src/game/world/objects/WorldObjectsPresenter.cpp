/*
 * Feeds a zone's placed objects to the view, creating or refreshing each instance before dropping
 * those of other zones, so that the final zone update reaches only the views that stay.
 */
#include "game/world/objects/WorldObjectsPresenter.h"

#include "domain/blueprints/WorldBlueprints.h"
#include "domain/provider/IBlueprintProvider.h"

namespace tolvaris {

void WorldObjectsPresenter::UpdateCurrentZone(std::int64_t zoneId) {
    const auto instances = blueprintProvider.GetWorldObjectsInZone(zoneId);
    for (const auto& instance : instances)
        view->UpdateWorldObject(instance, blueprintProvider.Get(instance->blueprintId));
    view->RemoveObjectsNotInZone(instances);
    view->UpdateCurrentZone(zoneId);
}

} // namespace tolvaris
