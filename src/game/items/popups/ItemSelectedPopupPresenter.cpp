/*
 * Shows one item with the choices to equip, lock or sell it, and turns the click into a single
 * Result. The constructor fills the view and sets which buttons can be used; each click then ends
 * in Finish, which closes the popup and completes the answer. Nothing is equipped, locked or sold
 * here: that falls to whoever awaits WaitUntilDone.
 */
#include "game/items/popups/ItemSelectedPopupPresenter.h"

#include "domain/items/Equipping.h"
#include "game/items/popups/ItemSelectedPopupView.h"
#include "game/state/ClientState.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/ProgressionState.h"
#include "game/ui/popups/IPopupManager.h"
#include "protocol/records/HeroDtos.h"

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
    // The button is usable only if nothing bars this hero's class and level from the item. The
    // blueprint is tested first, as it may be null and is dereferenced right after.
    view->SetEquipInteractable(item.blueprint &&
                               WhatBarsEquipping(*item.blueprint, *item.item, heroClass, heroLevel) == EquipBar::None);
    view->SetItemLocked(inventoryState.IsItemLocked(item.item->id));
}

void ItemSelectedPopupPresenter::OnOutsideClicked() {
    // An outside click is heard from the shared stack, so it counts only while this popup is the
    // focused one.
    if (HasFocus())
        Finish(Result::Close);
}

void ItemSelectedPopupPresenter::Finish(Result result) {
    // Closing is asked for before the answer is set, so that a waiter who opens another popup at
    // once finds this one already on its way out.
    Ignore(popupStack.Close(this));
    // Only the first result counts. A second click during the closing cannot replace it.
    answer.TrySetResult(result);
}

Task<Ref<ItemSelectedPopupPresenter>> ShowItemSelected(IPopupManager& popupManager, EvaluatedItemPtr item,
                                                       EvaluatedItemPtr otherItem, const ClientState& clientState) {
    return popupManager.Show<ItemSelectedPopupView>([&](const auto& view) {
        // The view needs the client state before the presenter exists, since the presenter's
        // constructor makes it draw the cards.
        view->Initialize(clientState);
        return MakeRef<ItemSelectedPopupPresenter>(popupManager, view, *item, otherItem.get(),
                                                   *clientState.progressionState, clientState.currentHero->heroClass,
                                                   *clientState.inventoryState);
    });
}

} // namespace tolvaris
