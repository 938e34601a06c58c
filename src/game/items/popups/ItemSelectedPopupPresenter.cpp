#include "game/items/popups/ItemSelectedPopupPresenter.h"

#include "domain/items/Equipping.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/ProgressionState.h"

namespace tolvaris {

ItemSelectedPopupPresenter::ItemSelectedPopupPresenter(IPopupStack& popupStack, Ref<IItemSelectedPopupView> view,
                                                       const EvaluatedItem& item, const EvaluatedItem* otherItem,
                                                       const ProgressionState& progressionState, HeroClass heroClass,
                                                       const InventoryState& inventoryState)
    : PopupPresenterBase(view), popupStack(popupStack) {
    view->ShowItems(item, otherItem);
    subscriptions += view->equipClicked.Subscribe(this, &ItemSelectedPopupPresenter::OnEquipClicked);
    subscriptions += view->lockClicked.Subscribe(this, &ItemSelectedPopupPresenter::OnLockClicked);
    subscriptions += view->sellClicked.Subscribe(this, &ItemSelectedPopupPresenter::OnSellClicked);
    subscriptions += popupStack.outsideClicked.Subscribe(this, &ItemSelectedPopupPresenter::OnOutsideClicked);

    const int heroLevel = progressionState.Get(ProgressionType::Hero).level.Value();
    view->SetEquipInteractable(item.blueprint &&
                               WhatBarsEquipping(*item.blueprint, *item.item, heroClass, heroLevel) == EquipBar::None);
    view->SetItemLocked(inventoryState.IsItemLocked(item.item->id));
}

void ItemSelectedPopupPresenter::OnOutsideClicked() {
    if (HasFocus())
        Finish(Result::Close);
}

void ItemSelectedPopupPresenter::Finish(Result result) {
    Ignore(popupStack.Close(this));
    closedTaskCompletionSource.TrySetResult(result);
}

} // namespace tolvaris
