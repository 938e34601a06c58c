/*
 * Fills one row of a vendor's list from a trade entry and keeps its buy button in step with what
 * the hero can pay. Initialize stores the entry and the state, on which the other methods rely,
 * then shows the product and adds the cost cells. Cells for currencies and for stack items share
 * one list, which decides whether the button works. Presses and holds leave the row as events, and
 * the listener does the buying.
 */
#include "game/items/vendor/VendorItemView.h"

#include "domain/blueprints/EconomyBlueprints.h"
#include "domain/items/ItemEvaluator.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/icons/ModelIcon.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/art/lookups/CommonLookup.h"
#include "game/items/InventoryItemView.h"
#include "game/state/ClientState.h"

namespace tolvaris {

namespace {

/// How many ids have an amount.
template <class Id>
std::size_t PairCount(const std::vector<Id>& ids, const std::vector<int>& amounts) {
    // With three ids and two amounts this gives 2, so the third id is skipped and an index below
    // the result is valid in both lists.
    return std::min(ids.size(), amounts.size());
}

} // namespace

void VendorItemView::OnLoaded() {
    subscriptions += buyButton->clicked.Subscribe([this] { buyClicked.Raise(blueprint); });
    subscriptions += productItemView->holdStarted.Subscribe([this] {
        // ShowProduct sets an item here only when the trade gives one, so a hold on a currency row
        // has nothing to pass on.
        if (productItemView->Item())
            holdStarted.Raise(productItemView->Item());
    });
}

void VendorItemView::Initialize(BlueprintPtr<TradeEntryBlueprint> tradeEntryBlueprint, const ClientState& state) {
    blueprint = std::move(tradeEntryBlueprint);
    // Only the address is kept, here and in the cost cells, so the state must outlive the row.
    clientState = &state;
    ShowProduct();
    AddCurrencyCosts();
    AddItemCosts();
    // Comes last because it goes through the cells that the two calls above have added.
    RefreshCostLabels();
}

void VendorItemView::ShowProduct() {
    // An item wins over a currency: a trade that gives both shows only the item.
    if (InventoryItemPtr product = GetProductInventoryItem()) {
        const EvaluatedItemPtr evaluated = Evaluate(std::move(product));
        productItemView->SetItem(evaluated, false);
        currencyIcon->SetActive(false);
        nameLabel->SetText(evaluated->Name());
        nameLabel->SetColor(colorLookup->GetRarityColor(evaluated->GetRarity()));
        nameBanner->SetColor(colorLookup->GetRarityBackgroundColor(evaluated->GetRarity()));
    } else if (PairCount(blueprint->currencyGainIds, blueprint->currencyGainAmount) > 0) {
        constexpr Color currencyNameColor = Color::FromRgb(0xFFEB04);
        const auto currency = clientState->blueprintProvider->Get(blueprint->currencyGainIds.front());
        productItemView->SetActive(false);
        currencyIcon->SetActive(true);
        currencyIcon->SetSprite(LoadCurrencyIcon(Scenes(), *commonLookup, currency->key));
        nameLabel->SetText(fmt::format("{} {}", blueprint->currencyGainAmount.front(), currency->name));
        nameLabel->SetColor(currencyNameColor);
    }
}

InventoryItemPtr VendorItemView::GetProductInventoryItem() const {
    if (!blueprint->itemGainIds.empty()) {
        const auto item = clientState->blueprintProvider->Get(blueprint->itemGainIds.front());
        // The first listed rarity stands for the item, and a blueprint that lists none gets
        // Rarity::None.
        const Rarity rarity = item->rarities.empty() ? Rarity::None : item->rarities.front();
        // At the trade's level, so that the card shows what the hero will get.
        return InventoryItem::CreateFromBlueprint(*item, blueprint->level, rarity, {});
    }
    if (PairCount(blueprint->stackItemGainIds, blueprint->stackItemGainAmount) > 0)
        return MakeStack(blueprint->stackItemGainIds.front(), blueprint->stackItemGainAmount.front());
    return nullptr;
}

InventoryItemPtr VendorItemView::MakeStack(Id<StackItemBlueprint> id, int count) const {
    return InventoryItem::CreateFromStackBlueprint(*clientState->blueprintProvider->Get(id), count);
}

EvaluatedItemPtr VendorItemView::Evaluate(InventoryItemPtr item) const {
    return std::make_shared<const EvaluatedItem>(clientState->itemEvaluator->Evaluate(std::move(item)));
}

void VendorItemView::AddCurrencyCosts() {
    for (std::size_t i = 0; i < PairCount(blueprint->currencyCostIds, blueprint->currencyCostAmount); ++i)
        AddCostView().SetCurrency(clientState->blueprintProvider->Get(blueprint->currencyCostIds[i]),
                                  blueprint->currencyCostAmount[i]);
}

void VendorItemView::AddItemCosts() {
    for (std::size_t i = 0; i < PairCount(blueprint->stackItemCostIds, blueprint->stackItemCostAmount); ++i)
        AddCostView().SetItem(Evaluate(MakeStack(blueprint->stackItemCostIds[i], blueprint->stackItemCostAmount[i])));
    // Taking stack items for a currency is a sale from the hero's side. In other trades the button
    // keeps the text it already has.
    if (!blueprint->stackItemCostIds.empty() && !blueprint->currencyGainIds.empty())
        buttonLabel->SetText("Sell");
}

VendorItemCostView& VendorItemView::AddCostView() {
    // The reference is to the cell itself, not to its slot in the list, so it holds when the list
    // grows.
    VendorItemCostView& costView = *costViews.emplace_back(Instantiate(itemCostViewPrefab, costRoot));
    costView.Initialize(*clientState);
    subscriptions += costView.holdStarted.ForwardTo(holdStarted);
    return costView;
}

void VendorItemView::RefreshCostLabels() {
    // A trade without costs stays affordable. The &= below does not short-circuit, so the cells
    // after an unaffordable one are recoloured too.
    bool affordable = true;
    for (VendorItemCostView* costView : costViews)
        affordable &= costView->RefreshLabel();
    buyButton->SetInteractable(affordable);
}

void VendorItemView::TriggerPurchaseEffect() {
    // Starting again from normal size lets a second press during the swell be seen as a new one.
    buyButton->Object().SetLocalScale(1);
    buyTimer = buyEffectTime;
}

void VendorItemView::OnUpdate() {
    const float target = buyTimer > 0 ? buyEffectScale : 1;
    buyTimer = std::max(0.0f, buyTimer - UnscaledDeltaTime());
    SceneObject& button = buyButton->Object();
    // Each frame covers a share of the distance that is left. At speed 10 and a frame of 0.02 s
    // that is a fifth, so towards 1.2 the scale goes 1, 1.04, 1.072. Once the timer has run out
    // the target is 1, and the button shrinks back the same way.
    button.SetLocalScale(Lerp(button.LocalScale().x, target, DeltaTime() * buyEffectSpeed));
}

} // namespace tolvaris
