/*
 * Connects the reward popup's view to closing and to item previews. ShowRewardPopup has the popup
 * manager supply the view and builds the presenter around it; from then on the view's events drive
 * everything.
 */
#include "game/items/popups/CombatRewardPopupPresenter.h"

#include "game/items/IItemPreviewManager.h"
#include "game/items/popups/CombatRewardPopupView.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {

CombatRewardPopupPresenter::CombatRewardPopupPresenter(IPopupStack& popupStack, Ref<ICombatRewardPopupView> view,
                                                       const CombatReward& combatReward, const ClientState& clientState,
                                                       IItemPreviewManager& itemPreviewManager)
    : ClosablePopupPresenter(popupStack, view) {
    view->Initialize(combatReward, clientState);
    subscriptions += view->done.Subscribe(this, &CombatRewardPopupPresenter::Close);
    // The hold events go straight to the preview manager, not through this presenter, so the
    // manager must outlive these subscriptions. Holding an item compares it with what is equipped,
    // and letting go hides the preview.
    subscriptions +=
        view->holdStarted.Subscribe(&itemPreviewManager, &IItemPreviewManager::ShowWithComparisonToCurrentlyEquipped);
    subscriptions += view->holdEnded.Subscribe(&itemPreviewManager, &IItemPreviewManager::Hide);
}

Task<Ref<CombatRewardPopupPresenter>> ShowRewardPopup(IPopupManager& popupManager, const CombatReward& combatReward,
                                                      const ClientState& clientState,
                                                      IItemPreviewManager& itemPreviewManager) {
    // The manager calls this back with the view, since the presenter cannot be made without one.
    return popupManager.Show<CombatRewardPopupView>([&](const auto& view) {
        return MakeRef<CombatRewardPopupPresenter>(popupManager, view, combatReward, clientState, itemPreviewManager);
    });
}

} // namespace tolvaris
