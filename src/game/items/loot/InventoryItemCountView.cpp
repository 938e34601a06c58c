/*
 * Keeps two "count/capacity" labels in step with the inventory state. Initialize subscribes to the
 * four numbers, and each change runs Refresh, which rewrites both labels.
 */
#include "game/items/loot/InventoryItemCountView.h"

#include "engine/ui/Label.h"
#include "game/state/hero/InventoryState.h"

namespace tolvaris {

namespace {

void ShowCount(Label& label, int count, int capacity) {
    constexpr Color fullColor = Color::FromRgb(0xFF8181);
    label.SetText(fmt::format("{}/{}", count, capacity));
    // At 29/30 the text is white; at 30/30, or above capacity, it takes the full colour.
    label.SetColor(count < capacity ? Color::White() : fullColor);
}

} // namespace

void InventoryItemCountView::Initialize(const InventoryState& state) {
    // Only the address is kept, and Refresh reads through it, so it is set first and the state
    // must outlive the subscriptions.
    inventoryState = &state;
    for (const ReactiveProperty<int>* number :
         {&state.ItemCount(), &state.ItemCapacity(), &state.ResourceItemCount(), &state.ResourceItemCapacity()})
        subscriptions += number->Changed().Subscribe(this, &InventoryItemCountView::Refresh);
    Refresh();
}

void InventoryItemCountView::Refresh() {
    ShowCount(*itemLabel, inventoryState->ItemCount().Value(), inventoryState->ItemCapacity().Value());
    ShowCount(*resourceItemLabel, inventoryState->ResourceItemCount().Value(),
              inventoryState->ResourceItemCapacity().Value());
}

} // namespace tolvaris
