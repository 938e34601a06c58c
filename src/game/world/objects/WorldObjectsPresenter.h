#pragma once

#include "core/Ref.h"
#include "domain/Forward.h"

namespace tolvaris {

class IWorldObjectsView : public virtual RefCounted {
public:
    virtual void RemoveObjectsNotInZone(const BlueprintList<WorldObjectInstanceBlueprint>& worldObjectsInZone) = 0;
    virtual void UpdateCurrentZone(std::int64_t zoneId) = 0;
    /// Creates the object's view, or gives the one that it has these records.
    virtual void UpdateWorldObject(BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                                   BlueprintPtr<WorldObjectBlueprint> blueprint) = 0;
};

/// Fills the zone with the objects that the game data places in it.
class WorldObjectsPresenter final : public RefCounted {
public:
    WorldObjectsPresenter(Ref<IWorldObjectsView> view, const IBlueprintProvider& blueprintProvider)
        : view(std::move(view)), blueprintProvider(blueprintProvider) {}

    /// Also for the same zone again, after a refresh of the game data.
    void UpdateCurrentZone(std::int64_t zoneId);

private:
    Ref<IWorldObjectsView> view;
    const IBlueprintProvider& blueprintProvider;
};

} // namespace tolvaris
