/*
 * Declares the scene component that turns portal blueprints into portal objects made from one
 * template.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/world/portals/ZonePortalsPresenter.h"

namespace tolvaris {

class PortalView;

class ZonePortalsView final : public Component, public IZonePortalsView {
public:
    // Kept as a plain pointer and passed to each portal, so the manager must outlive them all.
    void Initialize(const ILocalHeroMovementManager& movement) override { localHeroMovement = &movement; }
    void ChangeZone(const BlueprintList<PortalBlueprint>& blueprints) override;

private:
    Template<PortalView> portalTemplate;
    SCENE_MEMBERS(ZonePortalsView, Component, portalTemplate)

    const ILocalHeroMovementManager* localHeroMovement = nullptr;
    std::vector<Ref<PortalView>> activeViews;
};

} // namespace tolvaris
