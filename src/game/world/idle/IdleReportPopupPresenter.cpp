/*
 * Shows the report on an idle outcome and closes it when the view raises done.
 */
#include "game/world/idle/IdleReportPopupPresenter.h"

#include "game/ui/popups/IPopupManager.h"
#include "game/world/idle/IdleReportPopupView.h"

namespace tolvaris {

IdleReportPopupPresenter::IdleReportPopupPresenter(IPopupStack& popupStack, Ref<IIdleReportPopupView> view)
    : ClosablePopupPresenter(popupStack, view) {
    subscriptions += view->done.Subscribe(this, &IdleReportPopupPresenter::Close);
}

Task<Ref<IdleReportPopupPresenter>> ShowIdleReportPopup(IPopupManager& popupManager, const IdleOutcomeDto& idleOutcome,
                                                        const IBlueprintProvider& blueprintProvider,
                                                        const IWorldObjectViewManager& worldObjectViewManager) {
    return popupManager.Show<IdleReportPopupView>([&](const auto& view) {
        // Filled before its presenter is made, so the report is complete when Show gets the
        // presenter back. The view stores none of these three references itself.
        view->Initialize(idleOutcome, blueprintProvider, worldObjectViewManager);
        return MakeRef<IdleReportPopupPresenter>(popupManager, view);
    });
}

} // namespace tolvaris
