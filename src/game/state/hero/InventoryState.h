#pragma once

#include "core/DateTime.h"
#include "core/Guid.h"
#include "core/ObservableList.h"
#include "core/ReactiveProperty.h"
#include "domain/items/EvaluatedItem.h"
#include "game/state/Forward.h"

namespace tolvaris {

/// The current hero's items. Each is in `InventoryItems` and in exactly one of the two other lists.
///
/// Equipping, unequipping and removing change the lists only; the screen that predicts with them talks to the server.
/// An item passed in is found by its id, so it may date from before a reload.
class InventoryState {
public:
    using ItemList = ObservableList<EvaluatedItemPtr>;

    InventoryState(const IItemEvaluator& itemEvaluator, ProgressionState& progressionState,
                   const IBlueprintProvider& blueprintProvider, IGameClient& client, std::int64_t localHeroId,
                   std::int64_t inventoryId, WalletState& walletState, IAnnouncements& announcements,
                   IPipManager& pipManager, HeroClass localHeroClass, Preferences& preferences);

    const ItemList& InventoryItems() const { return inventoryItems; }
    const ItemList& InventoryItemsExclEquipped() const { return inventoryItemsExclEquipped; }
    /// At most one a slot, and never a two-handed weapon beside an offhand item.
    const ItemList& GetEquippedItems() const { return equippedItems; }
    /// Null when the hero has no such item.
    EvaluatedItemPtr FindItem(Guid itemId) const;

    /// Equipped items count toward no capacity.
    const ReactiveProperty<int>& ItemCount() const { return equipment.count; }
    const ReactiveProperty<int>& ItemCapacity() const { return equipment.capacity; }
    const ReactiveProperty<int>& ResourceItemCount() const { return resources.count; }
    const ReactiveProperty<int>& ResourceItemCapacity() const { return resources.capacity; }
    bool IsAnyInventoryFull() const { return equipment.IsFull() || resources.IsFull(); }

    /// Answers the item that was in the same slot, if any; not one that gave way to a two-handed weapon or an offhand
    /// item. Tests neither level nor class. Anything but a piece of equipment in the inventory is logged and skipped.
    EvaluatedItemPtr EquipItem(Guid itemId);
    EvaluatedItemPtr EquipItem(const EvaluatedItemPtr& item);
    /// False when the item was not equipped.
    bool UnequipItem(Guid itemId);
    bool UnequipItem(const EvaluatedItemPtr& item);

    /// An item that a reload has brought already is not added again.
    void AddToInventory(InventoryItemPtr item);
    void AddToInventory(EvaluatedItemPtr item);
    void AddToInventory(const InventoryItemList& items);
    /// Takes over the server's stack counts, without a list notification. 0 removes a stack; an unknown one is added.
    void UpdateItemsInInventory(const InventoryItemList& items);
    void RemoveFromInventory(const EvaluatedItemPtr& item);

    /// Reloads from the server, unless the last reload is recent. A failure changes nothing.
    Task<> TryRefresh();
    /// Reloads from the server, however recent the last reload. A failure changes nothing.
    Task<> Refresh();
    /// Buys the next capacity level, if there is one and the stored gold pays for it.
    Task<> UpgradeInventory(InventoryCategory category);
    /// Announces "Inventory Full!" after `delay` seconds; does nothing within 15 s of the last call that did.
    Task<> NotifyInventoryFull(float delay);

    EvaluatedItemPtr GetCurrentlyEquippedItemBySlot(ItemSlot slot) const;
    /// The item level that stands in a slot; a two-handed weapon stands in the offhand slot too.
    int GetCurrentPowerForSlot(ItemSlot slot) const;
    /// How many equipped items belong to this item's set.
    int GetEquippedSetItemCount(const EvaluatedItem& item) const;

    /// Locks are kept on the device, for all of its heroes.
    bool IsItemLocked(Guid id) const;
    void ToggleLock(Guid id);

    /// Evaluates every item and both capacities anew.
    void OnBlueprintsRefreshed();

    Event<EvaluatedItemPtr> itemAdded;
    /// A stack has grown.
    Event<EvaluatedItemPtr> itemUpdated;

private:
    /// One of the two categories that have a capacity.
    struct Bag {
        InventoryCategory category;
        ProgressionType track;
        ReactiveProperty<int> count;
        ReactiveProperty<int> capacity;

        bool IsFull() const { return count.Value() >= capacity.Value(); }
    };

    EvaluatedItemPtr Evaluate(InventoryItemPtr item) const;
    void Reload(const InventoryItemList& items, const std::vector<Guid>& equippedIds);
    void OnChange();
    /// Says whether the bag has just become full.
    bool Recount(Bag& bag);
    void UpdateCapacity(Bag& bag);
    void OnAdded(const EvaluatedItemPtr& item);
    bool IsImprovement(const EvaluatedItem& item) const;
    EvaluatedItemPtr GetEquippedTwoHandedWeapon() const;
    bool RemoveFromEquipment(const EvaluatedItemPtr& item);

    const IItemEvaluator& itemEvaluator;
    ProgressionState& progressionState;
    const IBlueprintProvider& blueprintProvider;
    IGameClient& client;
    std::int64_t localHeroId;
    std::int64_t inventoryId;
    WalletState& walletState;
    IAnnouncements& announcements;
    IPipManager& pipManager;
    HeroClass localHeroClass;
    Preferences& preferences;

    DateTime lastInventoryFullNotify;
    DateTime lastRefresh;
    bool isSwapping = false;
    std::vector<Guid> lockedItems;
    ItemList inventoryItems;
    ItemList inventoryItemsExclEquipped;
    ItemList equippedItems;
    Bag equipment{InventoryCategory::EquipmentItem, ProgressionType::Inventory_Equipment};
    Bag resources{InventoryCategory::Resource, ProgressionType::Inventory_Resources};
    Subscriptions subscriptions;
};

} // namespace tolvaris
