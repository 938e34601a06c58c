#pragma once

#include "domain/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IWorldObjectViewManager;
struct IdleOutcomeDto;

class IIdleReportPopupView : public virtual IPopupView {
public:
    Event<> done;

    virtual void Initialize(const IdleOutcomeDto& idleOutcome, const IBlueprintProvider& blueprintProvider,
                            const IWorldObjectViewManager& worldObjectViewManager) = 0;
};

/// Tells what idle play has brought. Whoever shows it applies the rewards afterwards.
class IdleReportPopupPresenter final : public PopupPresenterBase {
public:
    IdleReportPopupPresenter(IPopupStack& popupStack, Ref<IIdleReportPopupView> view);

    Task<> WaitUntilDone() const { return closedTaskCompletionSource.GetTask(); }

private:
    void Close();

    IPopupStack& popupStack;
    const CompletionSource<> closedTaskCompletionSource = ClosedSource();
};

} // namespace tolvaris
