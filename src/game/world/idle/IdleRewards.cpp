/*
 * Runs the end of an idle period as one coroutine, which suspends while the report is open and
 * changes the client state only after that.
 */
#include "game/world/idle/IdleRewards.h"

#include "domain/provider/BlueprintProvider.h"
#include "game/state/ClientState.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/world/idle/IdleReportPopupPresenter.h"
#include "game/world/loot/EarnedRewards.h"

namespace tolvaris {

Task<> ReportAndApplyIdleOutcome(IPopupManager* popupManager, ClientState* clientState,
                                 const IWorldObjectViewManager* worldObjectViewManager, IdleOutcomeDto outcome) {
    const Ref<IdleReportPopupPresenter> report =
        co_await ShowIdleReportPopup(*popupManager, outcome, *clientState->blueprintProvider, *worldObjectViewManager);
    co_await report->WaitUntilDone();
    // The position is read after the wait, so the rewards start from where the hero stands on
    // closing.
    ApplyEarnedRewards(*clientState, outcome, clientState->localHeroMovementManager->LocalWorldPosition());
}

} // namespace tolvaris
