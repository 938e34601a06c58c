#include "game/hero/skills/SkillUpgradePopupView.h"

#include "domain/Blueprints.h"
#include "domain/items/ItemEvaluator.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/stats/StatsCalculator.h"
#include "engine/ui/Button.h"
#include "game/items/vendor/VendorItemCostView.h"
#include "game/skills/tooltips/SkillInfoTooltipView.h"
#include "game/state/ClientState.h"

namespace tolvaris {

void SkillUpgradePopupView::OnLoaded() {
    subscriptions += upgradeButton->clicked.ForwardTo(upgradeClicked);
    subscriptions += closeButton->clicked.ForwardTo(closeClicked);
}

void SkillUpgradePopupView::Initialize(const HeroSkillBlueprint& current, BlueprintPtr<CombatSkillBlueprint> upgrade,
                                       ClientState& clientState) {
    const IBlueprintProvider& provider = *clientState.blueprintProvider;
    tooltipView->Initialize(provider, upgrade, *clientState.statsCalculator, clientState, 0.0f);

    for (int i = 0; i < std::ssize(current.upgradeCurrencyCostIds); ++i) {
        const Ref<VendorItemCostView> cost = CreateCost(clientState);
        cost->SetCurrency(provider.Get(current.upgradeCurrencyCostIds[i]), At(current.upgradeCurrencyCostAmount, i));
        cost->RefreshLabel();
    }
    for (int i = 0; i < std::ssize(current.upgradeStackItemCostIds); ++i) {
        const auto stack = InventoryItem::CreateFromStackBlueprint(*provider.Get(current.upgradeStackItemCostIds[i]),
                                                                   At(current.upgradeStackItemCostAmount, i));
        const Ref<VendorItemCostView> cost = CreateCost(clientState);
        cost->SetItem(std::make_shared<const EvaluatedItem>(clientState.itemEvaluator->Evaluate(stack)));
        cost->RefreshLabel();
        subscriptions += cost->holdStarted.ForwardTo(costHoldStarted);
    }
}

void SkillUpgradePopupView::SetUpgradeButtonActive(bool isActive) {
    upgradeButton->SetInteractable(isActive);
}

Ref<VendorItemCostView> SkillUpgradePopupView::CreateCost(const ClientState& clientState) {
    const Ref<VendorItemCostView> cost = Instantiate(costTemplate, costRoot);
    cost->Object().SetLocalScale(2);
    cost->Initialize(clientState);
    return cost;
}

} // namespace tolvaris
