#pragma once

#include "engine/scene/Component.h"
#include "game/hero/equipment/EquippedItemsPresenter.h"

#include <map>

namespace tolvaris {

class InventoryItemView;

struct ItemSlotEntry {
    ItemSlot slot = ItemSlot::None;
    Ref<InventoryItemView> view;
};
BOOST_DESCRIBE_STRUCT(ItemSlotEntry, (), (slot, view))

/// A cell for each slot of a hero's equipment. An item whose slot has no cell is logged and left out.
class EquippedItemsView final : public Component, public IEquippedItemsView {
public:
    void UpdateItems(const std::vector<EvaluatedItemPtr>& items) override;
    void AddOrUpdateItem(const EvaluatedItemPtr& item) override;
    void RemoveItem(ItemSlot slot) override;
    void Initialize(const InventoryState* inventory) override { inventoryState = inventory; }

private:
    void OnLoaded() override;
    InventoryItemView* CellOf(ItemSlot slot) const;
    void ShowIn(ItemSlot slot, const EvaluatedItemPtr& item);

    std::vector<ItemSlotEntry> itemViewEntries;
    SCENE_MEMBERS(EquippedItemsView, Component, itemViewEntries)

    std::map<ItemSlot, Ref<InventoryItemView>> itemViews;
    const InventoryState* inventoryState = nullptr;
};

} // namespace tolvaris
