#pragma once

#include "core/Guid.h"
#include "core/ObservableList.h"
#include "domain/Enums.h"
#include "game/state/Forward.h"

namespace tolvaris {

class IInventoryItemView;
class IItemPreviewManager;
class IPopupManager;

class IEquippedItemsView : public virtual RefCounted {
public:
    Event<IInventoryItemView*> itemClicked;
    Event<IInventoryItemView*> itemHoldStarted;
    Event<IInventoryItemView*> itemHoldEnded;

    virtual void UpdateItems(const std::vector<EvaluatedItemPtr>& items) = 0;
    /// A two-handed weapon is drawn in the offhand cell too.
    virtual void AddOrUpdateItem(const EvaluatedItemPtr& item) = 0;
    virtual void RemoveItem(ItemSlot slot) = 0;
    /// Without an inventory, as for another player's hero, no item shows a lock.
    virtual void Initialize(const InventoryState* inventoryState) = 0;
};

/// Keeps the slots in step with what the hero wears, and takes off or locks the item that the player picks.
class EquippedItemsPresenter final : public RefCounted {
public:
    EquippedItemsPresenter(Ref<IEquippedItemsView> view, ClientState& clientState, IGameClient& client,
                           IItemPreviewManager& itemPreviewManager, IPopupManager& popupManager);

private:
    void OnCollectionChanged(const ListChange<EvaluatedItemPtr>& change);
    void OnItemHoldStarted(IInventoryItemView* cell);
    /// Starts `ChooseItemAction` with the cell's item and leaves it to run: the task holds the item, not the cell.
    void OnItemClicked(IInventoryItemView* cell);
    Task<> ChooseItemAction(EvaluatedItemPtr item);
    Task<> UnequipItem(Guid itemId);
    void ToggleLock(Guid itemId);

    Ref<IEquippedItemsView> view;
    IGameClient& client;
    ClientState& clientState;
    InventoryState& inventoryState;
    IItemPreviewManager& itemPreviewManager;
    IPopupManager& popupManager;
    Subscriptions subscriptions;
};

} // namespace tolvaris
