#pragma once

#include "engine/scene/Component.h"
#include "game/state/Forward.h"

namespace tolvaris {

class CommonLookup;
class Image;
class InventoryItemView;
class Label;

/// One cost of a trade or an upgrade: an amount of a currency or of a stack item. Its template is "items/CostCell".
class VendorItemCostView final : public Component {
public:
    void Initialize(const ClientState& state) { clientState = &state; }
    void SetCurrency(BlueprintPtr<CurrencyBlueprint> currencyBlueprint, int amount);
    /// The stack's count is the cost.
    void SetItem(EvaluatedItemPtr item);
    /// Colours the amount by whether the hero can pay it, purchases in flight included, and answers that.
    bool RefreshLabel();

    Event<EvaluatedItemPtr> holdStarted;

private:
    void OnLoaded() override;

    Ref<InventoryItemView> costItemView;
    Ref<Image> costCurrencyView;
    Ref<Label> amountLabel;
    std::shared_ptr<const CommonLookup> commonLookup;
    SCENE_MEMBERS(VendorItemCostView, Component, costItemView, costCurrencyView, amountLabel, commonLookup)

    const ClientState* clientState = nullptr;
    BlueprintPtr<CurrencyBlueprint> currencyCostBlueprint;
    int currencyCostAmount = 0;
    EvaluatedItemPtr itemCost;
};

} // namespace tolvaris
