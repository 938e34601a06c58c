#pragma once

#include "domain/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IItemPreviewPopupView : public virtual IPopupView {
public:
    /// `otherItem` may be null.
    virtual void ShowItems(const EvaluatedItem& item, const EvaluatedItem* otherItem) = 0;
};

/// An item's card without actions. A tap outside closes it.
class ItemPreviewPopupPresenter final : public PopupPresenterBase {
public:
    ItemPreviewPopupPresenter(IPopupStack& popupStack, Ref<IItemPreviewPopupView> view, const EvaluatedItem& item,
                              const EvaluatedItem* otherItem);

    void Close();
    Task<> WaitUntilClosed() const { return closedTaskCompletionSource.GetTask(); }

private:
    IPopupStack& popupStack;
    const CompletionSource<> closedTaskCompletionSource = ClosedSource();
};

} // namespace tolvaris
