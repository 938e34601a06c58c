#include "game/items/popups/CombatRewardPopupPresenter.h"

#include "game/items/IItemPreviewManager.h"

namespace tolvaris {

CombatRewardPopupPresenter::CombatRewardPopupPresenter(Ref<ICombatRewardPopupView> view, IPopupStack& popupStack,
                                                       const CombatReward& combatReward, const ClientState& clientState,
                                                       IItemPreviewManager& itemPreviewManager)
    : PopupPresenterBase(view), popupStack(popupStack) {
    view->Initialize(combatReward, clientState);
    subscriptions += view->done.Subscribe(this, &CombatRewardPopupPresenter::Close);
    subscriptions +=
        view->holdStarted.Subscribe(&itemPreviewManager, &IItemPreviewManager::ShowWithComparisonToCurrentlyEquipped);
    subscriptions += view->holdEnded.Subscribe(&itemPreviewManager, &IItemPreviewManager::Hide);
    subscriptions += popupStack.outsideClicked.Subscribe(this, &CombatRewardPopupPresenter::Close);
}

void CombatRewardPopupPresenter::Close() {
    if (!HasFocus())
        return;
    Ignore(popupStack.Close(this));
    closedTaskCompletionSource.TrySetResult();
}

} // namespace tolvaris
