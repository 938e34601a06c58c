#pragma once

#include "core/Event.h"
#include "game/state/Forward.h"

namespace tolvaris {

class IZonePortalsView : public virtual RefCounted {
public:
    Event<BlueprintPtr<PortalBlueprint>> localHeroEnteredPortal;

    virtual void Initialize(const ILocalHeroMovementManager& localHeroMovement) = 0;
    /// Replaces every portal.
    virtual void ChangeZone(const BlueprintList<PortalBlueprint>& blueprints) = 0;
};

/// Shows the portals of the current zone.
class ZonePortalsPresenter final : public RefCounted {
public:
    ZonePortalsPresenter(Ref<IZonePortalsView> view, const IBlueprintProvider& blueprintProvider,
                         const ILocalHeroMovementManager& localHeroMovement);

    /// May be raised more than once for one entry.
    Event<BlueprintPtr<PortalBlueprint>> localHeroEnteredPortal;

    void UpdateCurrentZone(std::int64_t zoneId);

private:
    Ref<IZonePortalsView> view;
    const IBlueprintProvider& blueprintProvider;
    Subscription entries;
};

} // namespace tolvaris
