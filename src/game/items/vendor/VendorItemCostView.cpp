/*
 * Shows the price of a vendor's offer, either an amount of currency or a stack of items.
 * SetCurrency and SetItem each clear what the other had set, and RefreshLabel goes by whether
 * itemCost is null to pick the cost to check against the client state.
 */
#include "game/items/vendor/VendorItemCostView.h"

#include "domain/blueprints/EconomyBlueprints.h"
#include "domain/items/EvaluatedItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/icons/ModelIcon.h"
#include "game/art/lookups/CommonLookup.h"
#include "game/items/InventoryItemView.h"
#include "game/state/ClientState.h"

namespace tolvaris {

void VendorItemCostView::OnLoaded() {
    subscriptions += costItemView->holdStarted.Subscribe([this] { holdStarted.Raise(costItemView->Item()); });
}

void VendorItemCostView::SetCurrency(BlueprintPtr<CurrencyBlueprint> currencyBlueprint, int amount) {
    currencyCostBlueprint = std::move(currencyBlueprint);
    currencyCostAmount = amount;
    // Must be cleared, or RefreshLabel would go on checking the former item price.
    itemCost = nullptr;
    costItemView->SetActive(false);
    costCurrencyView->SetActive(true);
    costCurrencyView->SetSprite(LoadCurrencyIcon(Scenes(), *commonLookup, currencyCostBlueprint->key));
    amountLabel->SetText(std::to_string(amount));
}

void VendorItemCostView::SetItem(EvaluatedItemPtr item) {
    currencyCostBlueprint = nullptr;
    currencyCostAmount = 0;
    itemCost = std::move(item);
    // Uses the member, since the parameter was moved from on the line above. The item must not be
    // null, as its count is read below.
    costItemView->SetItem(itemCost, false);
    costItemView->SetActive(true);
    costCurrencyView->SetActive(false);
    amountLabel->SetText(fmt::format("x{}", itemCost->item->count));
}

// Colours the amount by whether the cost can be paid, and returns that. One of the setters must
// have run first, or the currency blueprint dereferenced here is null. It does not follow later
// changes by itself, so call it again when the player's means or the price change.
bool VendorItemCostView::RefreshLabel() {
    constexpr Color unaffordableColor = Color::FromRgb(0xCD0000);
    const bool affordable =
        itemCost ? clientState->CanAffordItemCost(itemCost->item->stackItemBlueprintId, itemCost->item->count)
                 : clientState->CanAffordCurrencyCost(currencyCostBlueprint->id, currencyCostAmount);
    amountLabel->SetColor(affordable ? Color::White() : unaffordableColor);
    return affordable;
}

} // namespace tolvaris
