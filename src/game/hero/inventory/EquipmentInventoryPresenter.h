#pragma once

#include "core/ObservableList.h"
#include "game/hero/inventory/IEquipmentInventoryView.h"

#include <list>

namespace tolvaris {

class IItemPreviewManager;
class IPopupManager;
struct EquipmentChangeDto;

/// The bag: its tabs, order and capacity, and equipping, selling and locking what is in it.
/// Its flows name items by id, since a reload may replace them during any wait.
class EquipmentInventoryPresenter final : public RefCounted {
public:
    EquipmentInventoryPresenter(Ref<IEquipmentInventoryView> view, IGameClient& client, ClientState& clientState,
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
    Task<> OnItemClicked(IInventoryItemView* cell);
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
