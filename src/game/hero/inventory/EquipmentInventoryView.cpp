/*
 * Fills an inventory grid from evaluated items and turns button presses and cell gestures into
 * events for listeners. UpdateItems drives a full refresh: it reuses the cell kept for an item id,
 * drops cells whose items are gone, then renews the marks and the placeholders. AddOrUpdateItem
 * and RemoveItem on their own touch just one cell, so marks and placeholders wait for
 * RefreshItemStatus and RefreshEmptySlots. Badges follow a list of ids kept beside the cells, and
 * touching a cell takes its id off that list.
 */
#include "game/hero/inventory/EquipmentInventoryView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/items/InventoryItemView.h"
#include "game/state/ClientState.h"
#include "game/state/hero/InventoryState.h"
#include "game/ui/widgets/PipBadgeView.h"
#include "protocol/records/HeroDtos.h"

#include <fmt/core.h>

#include <set>

namespace tolvaris {
namespace {

// Used for the tab captions; the tab images take their colors from activeTabColor and
// inactiveTabColor.
constexpr Color inactiveTabTextColor{0.5f, 0.5f, 0.5f, 1};
/// The capacity is game data: no value of it may make the grid endless.
constexpr int maxEmptySlots = 2000;

} // namespace

void EquipmentInventoryView::OnLoaded() {
    subscriptions += sellAllButton->clicked.ForwardTo(sellAllClicked);
    subscriptions += equipmentTabButton->clicked.ForwardTo(equipmentTabClicked);
    subscriptions += resourcesTabButton->clicked.ForwardTo(resourcesTabClicked);
    subscriptions += questTabButton->clicked.ForwardTo(questTabClicked);
    subscriptions += addInventorySpaceButton->clicked.ForwardTo(updgradeCapacityClicked);
    subscriptions += sortButton->clicked.ForwardTo(sortClicked);
}

// Reads the children of the root, because itemViews is sorted by Guid and not by place in the
// grid.
std::vector<Ref<InventoryItemView>> EquipmentInventoryView::ItemViews() const {
    return collectionRoot->GetComponentsInChildren<InventoryItemView>(Inactive::Include);
}

// Each listed item moves to the front in turn, so A, B, C ends up as C, B, A. Ids left in the set
// have a cell but are no longer listed. They are gathered apart because RemoveItem erases from
// itemViews, which must not happen while that map is being iterated.
void EquipmentInventoryView::UpdateItems(const std::vector<EvaluatedItemPtr>& items, int capacity) {
    std::set<Guid> unlisted;
    for (const auto& [id, cell] : itemViews)
        unlisted.insert(id);
    for (const EvaluatedItemPtr& item : items) {
        AddOrUpdateItem(item);
        itemViews.at(item->item->id).view->Object().SetAsFirstSibling();
        unlisted.erase(item->item->id);
    }
    for (const Guid id : unlisted)
        RemoveItem(id);
    RefreshItemStatus();
    // Has to follow the removals, since it subtracts the number of cells from the capacity.
    RefreshEmptySlots(capacity);
}

void EquipmentInventoryView::AddOrUpdateItem(const EvaluatedItemPtr& item) {
    // Indexing makes an empty Cell for a new id; its null view is what calls for CreateCell.
    Cell& cell = itemViews[item->item->id];
    if (!cell.view)
        CreateCell(cell);
    cell.view->SetItem(item, false);
    cell.view->SetIsLocked(clientState->inventoryState->IsItemLocked(item->item->id));
    ShowPip(*cell.view);
}

void EquipmentInventoryView::CreateCell(Cell& cell) {
    cell.view = Instantiate(inventoryItemViewPrefab, collectionRoot);
    InventoryItemView* const view = cell.view;
    // Takes the place of the first placeholder, which puts the cell behind the other items but
    // ahead of the free slots.
    if (!emptySlots.empty())
        view->Object().SetSiblingIndex(emptySlots.front()->SiblingIndex());
    cell.subscriptions += view->clicked.Subscribe([this, view] { OnCellClicked(*view); });
    cell.subscriptions += view->holdStarted.Subscribe([this, view] { OnCellHoldStarted(*view); });
    cell.subscriptions += view->holdEnded.Subscribe([this, view] { OnCellHoldEnded(*view); });
}

void EquipmentInventoryView::RemoveItem(Guid itemId) {
    // The extracted node keeps the view reference and its subscriptions to the end of the method,
    // while itemViews already lacks the item when itemHoldEnded is raised. An unknown id gives an
    // empty node.
    const auto removed = itemViews.extract(itemId);
    if (!removed)
        return;
    InventoryItemView& cell = *removed.mapped().view;
    // A held cell that vanishes must end its hold, or the grid would stay unscrollable.
    if (heldCell == &cell)
        OnCellHoldEnded(cell);
    cell.Object().Destroy();
}

void EquipmentInventoryView::SetActiveTab(InventoryCategory category) {
    const auto paint = [&](Image& image, Label& label, InventoryCategory tab) {
        image.SetColor(tab == category ? activeTabColor : inactiveTabColor);
        label.SetColor(tab == category ? Color::White() : inactiveTabTextColor);
    };
    paint(*equipmentTabImage, *equipmentText, InventoryCategory::EquipmentItem);
    paint(*resourcesTabImage, *resourceText, InventoryCategory::Resource);
    paint(*tokenTabImage, *tokenText, InventoryCategory::QuestItem);
    scrollRect->ScrollToStart();
}

void EquipmentInventoryView::SetItemCount(int count, int capacity) {
    itemCountLabel->SetText(fmt::format("{}/{}", count, capacity));
    // 49/50 is white; 50/50 and anything above it take the inactive color.
    itemCountLabel->SetColor(count < capacity ? Color::White() : colorLookup->GetStateColor(ColorState::Inactive));
}

void EquipmentInventoryView::RefreshItemStatus() {
    for (const auto& [id, cell] : itemViews) {
        const EvaluatedItemPtr item = cell.view->Item();
        // Only a strictly higher level is marked: against a current power of 40, level 40 gets no
        // mark and 41 does. Without a blueprint there is no slot or class to test, so both marks
        // are cleared.
        if (const auto& blueprint = item->blueprint)
            cell.view->SetStatus(clientState->inventoryState->GetCurrentPowerForSlot(blueprint->slot) < item->itemLevel,
                                 !blueprint->CanBeEquippedByHeroClass(clientState->currentHero->heroClass));
        else
            cell.view->SetStatus(false, false);
    }
}

void EquipmentInventoryView::RefreshEmptySlots(int capacity) {
    // Capacity 50 with 47 cells wants 3 placeholders; with 52 cells the difference is -2 and
    // clamps to 0.
    const auto wanted = std::clamp<std::int64_t>(capacity - std::ssize(itemViews), 0, maxEmptySlots);
    while (std::ssize(emptySlots) < wanted)
        emptySlots.push_back(Instantiate(emptyInventorySlotPrefab, collectionRoot));
    for (; std::ssize(emptySlots) > wanted; emptySlots.pop_front())
        emptySlots.front()->Destroy();
    addInventorySpaceButton->Object().SetAsLastSibling();
}

void EquipmentInventoryView::ShowUpgradeButton(bool show) {
    addInventorySpaceButton->SetActive(show);
}

// Ids without a cell stay in the list, and AddOrUpdateItem shows the badge once such an item
// arrives.
void EquipmentInventoryView::SetPipItems(std::vector<Guid> items) {
    pipItems = std::move(items);
    for (const auto& [id, cell] : itemViews)
        ShowPip(*cell.view);
}

void EquipmentInventoryView::SetItemSortMode(ItemSortMode itemSortMode) {
    if (itemSortMode == ItemSortMode::ItemPower)
        sortButtonLabel->SetText("Item Power");
    else if (itemSortMode == ItemSortMode::Rarity)
        sortButtonLabel->SetText("Rarity");
    else
        sortButtonLabel->SetText("Most Recent");
}

void EquipmentInventoryView::OnCellClicked(InventoryItemView& cell) {
    itemClicked.Raise(&cell);
    RemovePip(cell);
}

void EquipmentInventoryView::OnCellHoldStarted(InventoryItemView& cell) {
    // Scrolling is off before listeners hear of the hold.
    SetHeldCell(&cell);
    itemHoldStarted.Raise(&cell);
    RemovePip(cell);
}

void EquipmentInventoryView::OnCellHoldEnded(InventoryItemView& cell) {
    SetHeldCell(nullptr);
    itemHoldEnded.Raise(&cell);
}

void EquipmentInventoryView::SetHeldCell(InventoryItemView* cell) {
    heldCell = cell;
    scrollRect->SetScrollingEnabled(!cell);
}

void EquipmentInventoryView::ShowPip(InventoryItemView& cell) const {
    cell.PipBadge().SetStatus(std::ranges::find(pipItems, cell.Item()->item->id) != pipItems.end());
}

void EquipmentInventoryView::RemovePip(InventoryItemView& cell) {
    if (std::erase(pipItems, cell.Item()->item->id) > 0)
        cell.PipBadge().SetStatus(false);
}

} // namespace tolvaris
