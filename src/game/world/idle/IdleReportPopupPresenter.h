/*
 * Connects the report popup with its callers: the view takes an outcome through Initialize and
 * raises done, and the presenter lets a caller wait for the end of the report.
 */
#pragma once

#include "domain/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IPopupManager;
class IWorldObjectViewManager;
struct IdleOutcomeDto;

class IIdleReportPopupView : public virtual IPopupView {
public:
    Event<> done;

    virtual void Initialize(const IdleOutcomeDto& idleOutcome, const IBlueprintProvider& blueprintProvider,
                            const IWorldObjectViewManager& worldObjectViewManager) = 0;
};

/// Tells what idle play has brought. Whoever shows it applies the rewards afterwards.
class IdleReportPopupPresenter final : public ClosablePopupPresenter {
public:
    IdleReportPopupPresenter(IPopupStack& popupStack, Ref<IIdleReportPopupView> view);

    // Waiting does not close the popup; the task comes from the answer kept by the base class.
    Task<> WaitUntilDone() const { return answer.GetTask(); }
};

// The task yields the presenter, not the end of the report; for that, await WaitUntilDone on the
// result.
Task<Ref<IdleReportPopupPresenter>> ShowIdleReportPopup(IPopupManager& popupManager, const IdleOutcomeDto& idleOutcome,
                                                        const IBlueprintProvider& blueprintProvider,
                                                        const IWorldObjectViewManager& worldObjectViewManager);

} // namespace tolvaris
