#pragma once

#include "core/Event.h"
#include "core/Guid.h"
#include "core/ObservableList.h"
#include "domain/Enums.h"
#include "game/state/Forward.h"

#include <list>
#include <vector>

namespace tolvaris {

class IInventoryItemView;
class IItemPreviewManager;
class IPopupManager;
struct EquipmentChangeDto;

/// `None` lists the most recent item first. The numbers are stored in the preferences.
enum class ItemSortMode { None, ItemPower, Rarity };

class IEquipmentInventoryView : public virtual RefCounted {
public:
    Event<IInventoryItemView*> itemClicked;
    Event<IInventoryItemView*> itemHoldStarted;
    Event<IInventoryItemView*> itemHoldEnded;
    Event<> sellAllClicked;
    Event<> equipmentTabClicked;
    Event<> resourcesTabClicked;
    Event<> questTabClicked;
    Event<> updgradeCapacityClicked;
    Event<> sortClicked;

    /// Shows exactly these items, the last one first.
    virtual void UpdateItems(const std::vector<EvaluatedItemPtr>& items, int capacity) = 0;
    /// A new item goes after the others.
    virtual void AddOrUpdateItem(const EvaluatedItemPtr& item) = 0;
    virtual void RemoveItem(Guid itemId) = 0;
    virtual void SetActiveTab(InventoryCategory category) = 0;
    virtual void SetItemCount(int count, int capacity) = 0;
    /// Marks what is stronger than the worn item, and what the hero's class cannot wear.
    virtual void RefreshItemStatus() = 0;
    virtual void RefreshEmptySlots(int capacity) = 0;
    virtual void ShowUpgradeButton(bool show) = 0;
    /// These items carry a badge until the player touches them.
    virtual void SetPipItems(std::vector<Guid> pipItems) = 0;
    virtual void SetItemSortMode(ItemSortMode itemSortMode) = 0;
};

/// The bag: its tabs, order and capacity, and equipping, selling and locking what is in it.
/// Its flows name items by id, since a reload may replace them during any wait.
class EquipmentInventoryPresenter final : public RefCounted {
public:
    EquipmentInventoryPresenter(Ref<IEquipmentInventoryView> view, ClientState& clientState, IGameClient& client,
                                IItemPreviewManager& itemPreviewManager, IPopupManager& popupManager,
                                IAnalyticsManager& analyticsManager, Preferences& preferences);

    /// Moves the badges of new items from the bottom bar to their cells.
    void UpdatePips();
    /// Lists the active tab afresh. A stack's count changes without a notice from the store.
    void UpdateItems();

private:
    /// An equip that the server has yet to answer, and what its prediction took off.
    struct PendingEquip {
        Guid itemId;
        std::vector<Guid> displaced;
    };

    void OnTabClicked(InventoryCategory category);
    void OnSortClicked();
    void OnSellAllClicked();
    void OnItemHoldStarted(IInventoryItemView* cell);
    /// Starts `ChooseItemAction` with the cell's item and leaves it to run: the task holds the item, not the cell.
    void OnItemClicked(IInventoryItemView* cell);
    Task<> ChooseItemAction(EvaluatedItemPtr item);
    void OnCollectionChanged(const ListChange<EvaluatedItemPtr>& change);

    Task<> EquipItem(Guid itemId);
    PendingEquip PredictEquip(Guid itemId);
    void Reconcile(const PendingEquip& equip, const EquipmentChangeDto& change);
    void Undo(const PendingEquip& equip);
    Task<> SellItem(Guid itemId);
    void ToggleLock(Guid itemId);
    Task<> UpgradeCapacity();

    void RefreshItemCount();
    void RefreshUpgradeButton();
    int GetCurrentCapacity() const;
    BlueprintPtr<InventoryUpgradeBlueprint> CurrentUpgrade() const;
    bool IsListed(const std::optional<EvaluatedItemPtr>& item) const;
    EvaluatedItemPtr WornInSlotOf(const EvaluatedItem& item) const;

    Ref<IEquipmentInventoryView> view;
    IGameClient& client;
    ClientState& clientState;
    InventoryState& inventoryState;
    IItemPreviewManager& itemPreviewManager;
    IPopupManager& popupManager;
    IAnalyticsManager& analyticsManager;
    Preferences& preferences;

    InventoryCategory activeCategory = InventoryCategory::EquipmentItem;
    ItemSortMode itemSortMode;
    std::list<PendingEquip> pendingEquips;
    Subscriptions subscriptions;
};

} // namespace tolvaris
