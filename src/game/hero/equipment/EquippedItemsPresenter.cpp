/*
 * Mirrors the worn items of the inventory state into the view and runs the flow that a click on a
 * cell starts. The click opens a popup, whose result leads to taking the item off or toggling its
 * lock. Taking off is predicted: the state changes first, the server is asked next, and a refusal
 * puts the item back on. The cells follow through the list's change event, not through the flow
 * itself.
 */
#include "game/hero/equipment/EquippedItemsPresenter.h"

#include "client/IGameClient.h"
#include "game/hero/equipment/EquipmentAnswer.h"
#include "game/items/IItemPreviewManager.h"
#include "game/items/InventoryItemView.h"
#include "game/items/popups/ItemSelectedPopupPresenter.h"
#include "game/state/ClientState.h"
#include "game/state/hero/InventoryState.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {

EquippedItemsPresenter::EquippedItemsPresenter(Ref<IEquippedItemsView> view, ClientState& clientState,
                                               IGameClient& client, IItemPreviewManager& itemPreviewManager,
                                               IPopupManager& popupManager)
    : view(view), client(client), clientState(clientState), inventoryState(*clientState.inventoryState),
      itemPreviewManager(itemPreviewManager), popupManager(popupManager) {
    const InventoryState::ItemList& equipped = inventoryState.GetEquippedItems();
    view->UpdateItems(equipped.Items());
    subscriptions += view->itemClicked.Subscribe(this, &EquippedItemsPresenter::OnItemClicked);
    subscriptions += view->itemHoldStarted.Subscribe(this, &EquippedItemsPresenter::OnItemHoldStarted);
    subscriptions += view->itemHoldEnded.Subscribe(&itemPreviewManager, &IItemPreviewManager::Hide);
    subscriptions += equipped.collectionChanged.Subscribe(this, &EquippedItemsPresenter::OnCollectionChanged);
}

void EquippedItemsPresenter::OnCollectionChanged(const ListChange<EvaluatedItemPtr>& change) {
    // A change of more than one item redraws all the cells.
    if (!change.IsSingleItem())
        view->UpdateItems(inventoryState.GetEquippedItems().Items());
    // The old item goes first because removal works by slot: when one helmet replaces another,
    // removing afterwards would clear the cell that the new one has just filled.
    if (change.oldItem && (*change.oldItem)->blueprint)
        view->RemoveItem((*change.oldItem)->blueprint->slot);
    if (change.newItem)
        view->AddOrUpdateItem(*change.newItem);
}

void EquippedItemsPresenter::OnItemHoldStarted(IInventoryItemView* cell) {
    if (cell->Item())
        itemPreviewManager.Show(cell->Item());
}

void EquippedItemsPresenter::OnItemClicked(IInventoryItemView* cell) {
    Ignore(ChooseItemAction(cell->Item()));
}

Task<> EquippedItemsPresenter::ChooseItemAction(EvaluatedItemPtr item) {
    using Result = ItemSelectedPopupPresenter::Result;

    // A cell without an item can be clicked too, and opens no popup.
    if (!item)
        co_return;
    const EvaluatedItemPtr worn = inventoryState.GetCurrentlyEquippedItemBySlot(item->blueprint->slot);
    const auto popup = co_await ShowItemSelected(popupManager, item, worn, clientState);
    const Result result = co_await popup->WaitUntilDone();

    // For a worn item the popup's equip button is the one that takes it off.
    if (result == Result::Equip)
        co_await UnequipItem(item->item->id);
    else if (result == Result::LockToggle)
        ToggleLock(item->item->id);
}

void EquippedItemsPresenter::ToggleLock(Guid itemId) {
    inventoryState.ToggleLock(itemId);
    // The cell is drawn again so that it picks up the new lock state, but only if the item is
    // still worn; otherwise it would appear in a slot that it has left.
    if (const EvaluatedItemPtr item = inventoryState.FindItem(itemId); inventoryState.GetEquippedItems().Contains(item))
        view->AddOrUpdateItem(item);
}

Task<> EquippedItemsPresenter::UnequipItem(Guid itemId) {
    // The popup may have stayed open while the item came off some other way. Then there is nothing
    // to predict, and the server is not asked.
    if (!inventoryState.UnequipItem(itemId))
        co_return;

    const auto response = co_await client.Hero().UnequipItem(clientState.CurrentHeroId(), itemId);
    if (response.IsSuccessful()) {
        EquipmentAnswer::ReconcileUnequipped(*response.result, inventoryState);
        EquipmentAnswer::ApplyActiveSkills(*response.result, *clientState.skillsManager);
    } else {
        // The refusal undoes the prediction.
        inventoryState.EquipItem(itemId);
    }
}

} // namespace tolvaris
