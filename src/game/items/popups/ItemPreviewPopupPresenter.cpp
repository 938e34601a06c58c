#include "game/items/popups/ItemPreviewPopupPresenter.h"

namespace tolvaris {

ItemPreviewPopupPresenter::ItemPreviewPopupPresenter(IPopupStack& popupStack, Ref<IItemPreviewPopupView> view,
                                                     const EvaluatedItem& item, const EvaluatedItem* otherItem)
    : PopupPresenterBase(view), popupStack(popupStack) {
    view->ShowItems(item, otherItem);
    subscriptions += popupStack.outsideClicked.Subscribe(this, &ItemPreviewPopupPresenter::Close);
}

void ItemPreviewPopupPresenter::Close() {
    if (!HasFocus())
        return;
    Ignore(popupStack.Close(this));
    closedTaskCompletionSource.TrySetResult();
}

} // namespace tolvaris
