#pragma once

#include "core/Event.h"
#include "core/Guid.h"
#include "domain/Enums.h"
#include "game/state/Forward.h"

#include <vector>

namespace tolvaris {

class IInventoryItemView;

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

} // namespace tolvaris
