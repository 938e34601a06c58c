/*
 * Opens the preview popup and hands it the item with an optional second one, after which the
 * closable base class does the rest.
 */
#include "game/items/popups/ItemPreviewPopupPresenter.h"

#include "game/items/popups/ItemPreviewPopupView.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {

ItemPreviewPopupPresenter::ItemPreviewPopupPresenter(IPopupStack& popupStack, Ref<IItemPreviewPopupView> view,
                                                     const EvaluatedItem& item, const EvaluatedItem* otherItem)
    : ClosablePopupPresenter(popupStack, view) {
    view->ShowItems(item, otherItem);
}

Task<Ref<ItemPreviewPopupPresenter>> ShowItemPreview(IPopupManager& popupManager, EvaluatedItemPtr item,
                                                     EvaluatedItemPtr otherItem, const ClientState& clientState) {
    return popupManager.Show<ItemPreviewPopupView>([&](const auto& view) {
        // Has to come before the presenter is made, because the presenter's constructor already
        // calls ShowItems, and the cards need the client state by then.
        view->Initialize(clientState);
        return MakeRef<ItemPreviewPopupPresenter>(popupManager, view, *item, otherItem.get());
    });
}

} // namespace tolvaris
