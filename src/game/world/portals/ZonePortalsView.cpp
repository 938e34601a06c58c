/*
 * Rebuilds the portals on each change of zone: the old subscriptions and objects go first, then
 * each blueprint gets a fresh view whose entry event is forwarded to the shared one.
 */
#include "game/world/portals/ZonePortalsView.h"

#include "game/world/portals/PortalView.h"

namespace tolvaris {

void ZonePortalsView::ChangeZone(const BlueprintList<PortalBlueprint>& blueprints) {
    subscriptions.Clear();
    for (PortalView* view : std::exchange(activeViews, {}))
        view->Object().Destroy();

    for (const auto& blueprint : blueprints) {
        PortalView& view = *activeViews.emplace_back(Instantiate(portalTemplate, &Object()));
        view.Initalize(blueprint, localHeroMovement);
        subscriptions += view.localHeroEntered.ForwardTo(localHeroEnteredPortal);
    }
}

} // namespace tolvaris
