/*
 * Declares the scene component behind the inventory grid, with the state it keeps between
 * refreshes. Initialize must come before items are added or their status is refreshed, since both
 * read clientState. Item cells are looked up by id in a map, while placeholders are
 * interchangeable and wait in a queue.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/hero/inventory/EquipmentInventoryPresenter.h"

#include <deque>
#include <map>

namespace tolvaris {

class Button;
class ColorLookup;
class Image;
class InventoryItemView;
class Label;
class ScrollView;

/// The bag's grid: a cell for each item, placeholders up to the capacity, and then the button that adds space.
class EquipmentInventoryView final : public Component, public IEquipmentInventoryView {
public:
    // Keeps a pointer, so the state has to outlive the view's use of it.
    void Initialize(const ClientState& state) { clientState = &state; }

    /// The cells as the grid shows them.
    std::vector<Ref<InventoryItemView>> ItemViews() const;

    void UpdateItems(const std::vector<EvaluatedItemPtr>& items, int capacity) override;
    void AddOrUpdateItem(const EvaluatedItemPtr& item) override;
    void RemoveItem(Guid itemId) override;
    void SetActiveTab(InventoryCategory category) override;
    void SetItemCount(int count, int capacity) override;
    void RefreshItemStatus() override;
    void RefreshEmptySlots(int capacity) override;
    void ShowUpgradeButton(bool show) override;
    void SetPipItems(std::vector<Guid> items) override;
    void SetItemSortMode(ItemSortMode itemSortMode) override;

private:
    // Holds a view together with the subscriptions to its events, so that one map entry carries
    // both and removing it lets go of both.
    struct Cell {
        Ref<InventoryItemView> view;
        Subscriptions subscriptions;
    };

    void OnLoaded() override;
    // A view disabled in the middle of a hold would otherwise come back with scrolling still off.
    void OnDisabled() override { SetHeldCell(nullptr); }

    void CreateCell(Cell& cell);
    void OnCellClicked(InventoryItemView& cell);
    void OnCellHoldStarted(InventoryItemView& cell);
    void OnCellHoldEnded(InventoryItemView& cell);
    /// The grid stands still while a cell is held.
    void SetHeldCell(InventoryItemView* cell);
    void ShowPip(InventoryItemView& cell) const;
    void RemovePip(InventoryItemView& cell);

    Template<InventoryItemView> inventoryItemViewPrefab;
    Template<> emptyInventorySlotPrefab;
    Ref<SceneObject> collectionRoot;
    Ref<ScrollView> scrollRect;
    Ref<Button> equipmentTabButton, resourcesTabButton, questTabButton;
    Ref<Image> equipmentTabImage, resourcesTabImage, tokenTabImage;
    Ref<Label> equipmentText, resourceText, tokenText;
    Color activeTabColor, inactiveTabColor;
    Ref<Button> sellAllButton, addInventorySpaceButton, sortButton;
    Ref<Label> sortButtonLabel, itemCountLabel;
    std::shared_ptr<const ColorLookup> colorLookup;
    SCENE_MEMBERS(EquipmentInventoryView, Component, inventoryItemViewPrefab, emptyInventorySlotPrefab, collectionRoot,
                  scrollRect, equipmentTabButton, resourcesTabButton, questTabButton, equipmentTabImage,
                  resourcesTabImage, tokenTabImage, equipmentText, resourceText, tokenText, activeTabColor,
                  inactiveTabColor, sellAllButton, addInventorySpaceButton, sortButton, sortButtonLabel, itemCountLabel,
                  colorLookup)

    const ClientState* clientState = nullptr;
    // One cell per item id; RefreshEmptySlots counts these entries as the occupied slots.
    std::map<Guid, Cell> itemViews;
    // Grows at the back and shrinks at the front; the front one marks where a new cell goes.
    std::deque<Ref<SceneObject>> emptySlots;
    // May name items that have no cell yet.
    std::vector<Guid> pipItems;
    // Null while nothing is held; RemoveItem compares against it to notice that the held cell is
    // going away.
    Ref<InventoryItemView> heldCell;
};

} // namespace tolvaris
