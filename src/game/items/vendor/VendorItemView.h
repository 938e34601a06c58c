#pragma once

#include "game/items/vendor/VendorItemCostView.h"

namespace tolvaris {

class Button;
class ColorLookup;

/// One offer of a vendor: the product, its costs, and a button that works while all of them can be paid.
class VendorItemView final : public Component {
public:
    void Initialize(BlueprintPtr<TradeEntryBlueprint> tradeEntryBlueprint, const ClientState& state);
    void RefreshCostLabels();
    /// Makes the buy button swell for a moment.
    void TriggerPurchaseEffect();
    const BlueprintPtr<TradeEntryBlueprint>& Blueprint() const { return blueprint; }

    Event<BlueprintPtr<TradeEntryBlueprint>> buyClicked;
    Event<EvaluatedItemPtr> holdStarted;

private:
    void OnLoaded() override;
    void OnUpdate() override;

    void ShowProduct();
    /// The first item that the trade gives; null if it gives none.
    InventoryItemPtr GetProductInventoryItem() const;
    InventoryItemPtr MakeStack(Id<StackItemBlueprint> id, int count) const;
    EvaluatedItemPtr Evaluate(InventoryItemPtr item) const;
    void AddCurrencyCosts();
    void AddItemCosts();
    VendorItemCostView& AddCostView();

    Template<VendorItemCostView> itemCostViewPrefab;
    Ref<InventoryItemView> productItemView;
    Ref<Image> currencyIcon;
    std::shared_ptr<const CommonLookup> commonLookup;
    Ref<Label> nameLabel;
    Ref<Label> buttonLabel;
    std::shared_ptr<const ColorLookup> colorLookup;
    Ref<Button> buyButton;
    Ref<SceneObject> costRoot;
    Ref<Image> nameBanner;
    float buyEffectTime = 0;
    float buyEffectScale = 1;
    /// The share of the way to its size that the button covers in a second.
    float buyEffectSpeed = 0;
    SCENE_MEMBERS(VendorItemView, Component, itemCostViewPrefab, productItemView, currencyIcon, commonLookup, nameLabel,
                  buttonLabel, colorLookup, buyButton, costRoot, nameBanner, buyEffectTime, buyEffectScale,
                  buyEffectSpeed)

    const ClientState* clientState = nullptr;
    BlueprintPtr<TradeEntryBlueprint> blueprint;
    std::vector<Ref<VendorItemCostView>> costViews;
    float buyTimer = 0;
};

} // namespace tolvaris
