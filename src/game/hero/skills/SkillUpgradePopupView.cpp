/*
 * Lays out the skill upgrade popup: a description of the next level and a row entry for each cost
 * of the current one. Currency costs come first, then item costs, and both are built from parallel
 * lists of ids and amounts. Button presses and holds on item costs are passed on as the
 * interface's events.
 */
#include "game/hero/skills/SkillUpgradePopupView.h"

#include "core/Log.h"
#include "domain/Blueprints.h"
#include "domain/items/ItemEvaluator.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/stats/StatsCalculator.h"
#include "engine/ui/Button.h"
#include "game/items/vendor/VendorItemCostView.h"
#include "game/skills/tooltips/SkillInfoTooltipView.h"
#include "game/state/ClientState.h"

namespace tolvaris {

namespace {

/// How many costs the parallel lists describe: only the ids that have an amount count, as when testing whether the
/// hero can pay.
template <class Id>
int CostCount(const HeroSkillBlueprint& skill, std::string_view kind, const std::vector<Id>& ids,
              const std::vector<int>& amounts) {
    // A mismatch in the game data is logged and not fatal.
    if (ids.size() != amounts.size())
        Log::Warning("Skill {} lists {} upgrade {} costs with {} amounts", skill.id.value, ids.size(), kind,
                     amounts.size());
    // With 3 ids and 2 amounts the result is 2, which keeps the index of the callers' loops inside
    // both lists.
    return static_cast<int>(std::min(ids.size(), amounts.size()));
}

} // namespace

void SkillUpgradePopupView::OnLoaded() {
    subscriptions += upgradeButton->clicked.ForwardTo(upgradeClicked);
    subscriptions += closeButton->clicked.ForwardTo(closeClicked);
}

// Costs are added and earlier ones are not cleared, so a second call would list them twice.
void SkillUpgradePopupView::Initialize(const HeroSkillBlueprint& current, BlueprintPtr<CombatSkillBlueprint> upgrade,
                                       ClientState& clientState) {
    const IBlueprintProvider& provider = *clientState.blueprintProvider;
    tooltipView->Initialize(provider, upgrade, *clientState.statsCalculator, clientState, 0.0f);

    const int currencyCosts =
        CostCount(current, "currency", current.upgradeCurrencyCostIds, current.upgradeCurrencyCostAmount);
    for (int i = 0; i < currencyCosts; ++i) {
        const Ref<VendorItemCostView> cost = CreateCost(clientState);
        cost->SetCurrency(provider.Get(current.upgradeCurrencyCostIds[i]), current.upgradeCurrencyCostAmount[i]);
        // The label is refreshed once the cost has its content.
        cost->RefreshLabel();
    }
    const int itemCosts =
        CostCount(current, "item", current.upgradeStackItemCostIds, current.upgradeStackItemCostAmount);
    for (int i = 0; i < itemCosts; ++i) {
        // The cost view takes an evaluated item, so the blueprint and amount are first made into a
        // stack and evaluated.
        const auto stack = InventoryItem::CreateFromStackBlueprint(*provider.Get(current.upgradeStackItemCostIds[i]),
                                                                   current.upgradeStackItemCostAmount[i]);
        const Ref<VendorItemCostView> cost = CreateCost(clientState);
        cost->SetItem(std::make_shared<const EvaluatedItem>(clientState.itemEvaluator->Evaluate(stack)));
        cost->RefreshLabel();
        // Item costs alone report a hold, because the event has to carry an item.
        subscriptions += cost->holdStarted.ForwardTo(costHoldStarted);
    }
}

void SkillUpgradePopupView::SetUpgradeButtonActive(bool isActive) {
    upgradeButton->SetInteractable(isActive);
}

// Initializes the new cost before returning it, so that callers can go straight on to SetCurrency
// or SetItem.
Ref<VendorItemCostView> SkillUpgradePopupView::CreateCost(const ClientState& clientState) {
    const Ref<VendorItemCostView> cost = Instantiate(costTemplate, costRoot);
    cost->Object().SetLocalScale(2);
    cost->Initialize(clientState);
    return cost;
}

} // namespace tolvaris
