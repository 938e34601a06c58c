#include "game/items/popups/ItemPreviewPopupPresenter.h"

#include "game/items/popups/ItemPreviewPopupView.h"
#include "game/ui/popups/IPopupManager.h"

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
    answer.TrySetResult();
}

Task<Ref<ItemPreviewPopupPresenter>> ShowItemPreview(IPopupManager& popupManager, EvaluatedItemPtr item,
                                                     EvaluatedItemPtr otherItem, const ClientState& clientState) {
    return popupManager.Show<ItemPreviewPopupView>([&](const auto& view) {
        view->Initialize(clientState);
        return MakeRef<ItemPreviewPopupPresenter>(popupManager, view, *item, otherItem.get());
    });
}

} // namespace tolvaris
