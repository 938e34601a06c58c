/*
 * Declares the reward popup's presenter, the view interface it listens to and the function that
 * opens the two together. A caller first awaits ShowRewardPopup for the presenter, then
 * WaitUntilClosed on it.
 */
#pragma once

#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IItemPreviewManager;
class IPopupManager;
struct CombatReward;

class ICombatRewardPopupView : public virtual IPopupView {
public:
    virtual void Initialize(const CombatReward& combatReward, const ClientState& clientState) = 0;

    // Raised by the view to ask for closing; the presenter answers it with Close.
    Event<> done;
    Event<EvaluatedItemPtr> holdStarted;
    Event<EvaluatedItemPtr> holdEnded;
};

/// Sums up what a fight has brought. It only shows the reward; applying it is the caller's job.
class CombatRewardPopupPresenter final : public ClosablePopupPresenter {
public:
    CombatRewardPopupPresenter(IPopupStack& popupStack, Ref<ICombatRewardPopupView> view,
                               const CombatReward& combatReward, const ClientState& clientState,
                               IItemPreviewManager& itemPreviewManager);

    // Hands out the task of the inherited `answer`. Calling it does not close the popup.
    Task<> WaitUntilClosed() const { return answer.GetTask(); }
};

Task<Ref<CombatRewardPopupPresenter>> ShowRewardPopup(IPopupManager& popupManager, const CombatReward& combatReward,
                                                      const ClientState& clientState,
                                                      IItemPreviewManager& itemPreviewManager);

} // namespace tolvaris
