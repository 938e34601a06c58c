/*
 * Ties the bar's view to the session: clicks become scene changes, inventory changes become queued
 * cards, and pip statuses go straight to the view's two badges.
 */
#include "game/overlay/BottomBarPresenter.h"

#include "game/state/ClientState.h"
#include "game/state/badges/IPipManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/ui/widgets/PipBadgeView.h"

namespace tolvaris {

BottomBarPresenter::BottomBarPresenter(Ref<IBottomBarView> view, ISceneNavigation& sceneNavigation,
                                       ClientState& clientState, IPopupStack& popupStack)
    : view(view), sceneNavigation(sceneNavigation) {
    // Comes before the item subscriptions, since the view asks the popup stack for its count once
    // a card is queued.
    view->Initialize(popupStack);
    subscriptions += view->sceneButtonClicked.Subscribe(this, &BottomBarPresenter::OnSceneButtonClicked);
    view->SetSelected(sceneNavigation.CurrentScene());
    view->SetVisible(false);

    // Added and updated items share one handler, so an item updated twice queues two cards.
    subscriptions += clientState.inventoryState->itemAdded.Subscribe(this, &BottomBarPresenter::OnItemChanged);
    subscriptions += clientState.inventoryState->itemUpdated.Subscribe(this, &BottomBarPresenter::OnItemChanged);
    const IPipManager& pips = *clientState.pipManager;
    subscriptions += pips.HeroScreen().Subscribe(&view->HeroScreenPipBadge(), &PipBadgeView::SetStatus);
    subscriptions += pips.HubScreen().Subscribe(&view->HubScreenPipBadge(), &PipBadgeView::SetStatus);
}

void BottomBarPresenter::OnSceneButtonClicked(SceneName scene) {
    const SceneName current = sceneNavigation.CurrentScene();
    // Clicking Hero while on Hero leads back to World; clicking World while on World yields World
    // again and ends below.
    const SceneName target = scene == current ? SceneName::World : scene;
    if (target == current)
        return;
    view->SetSelected(target);
    sceneNavigation.GoToScene(target);
}

} // namespace tolvaris
