#pragma once

#include "domain/Forward.h"
#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IPopupManager;

class IItemPreviewPopupView : public virtual IPopupView {
public:
    /// `otherItem` may be null.
    virtual void ShowItems(const EvaluatedItem& item, const EvaluatedItem* otherItem) = 0;
};

/// An item's card without actions. A tap outside closes it.
class ItemPreviewPopupPresenter final : public ClosablePopupPresenter {
public:
    ItemPreviewPopupPresenter(IPopupStack& popupStack, Ref<IItemPreviewPopupView> view, const EvaluatedItem& item,
                              const EvaluatedItem* otherItem);

    Task<> WaitUntilClosed() const { return answer.GetTask(); }
};

/// `otherItem`, which may be null, is shown for comparison.
Task<Ref<ItemPreviewPopupPresenter>> ShowItemPreview(IPopupManager& popupManager, EvaluatedItemPtr item,
                                                     EvaluatedItemPtr otherItem, const ClientState& clientState);

} // namespace tolvaris
