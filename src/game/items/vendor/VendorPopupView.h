#pragma once

#include "game/items/vendor/VendorPopupPresenter.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

class Button;
class Label;
class VendorItemView;

/// A sheet of offers that slides up from the bottom of the screen.
class VendorPopupView final : public PopupViewBase, public IVendorPopupView {
public:
    Task<> Show() override;
    Task<> Hide() override;

    void Initialize(const ClientState& state) override { clientState = &state; }
    void RefreshCostLabels() override;
    void SetVendor(const WorldObjectBlueprint& worldObjectBlueprint, const VendorBlueprint& vendorBlueprint) override;
    /// Also refreshes all cost labels.
    void TriggerPurchaseEffect(const BlueprintPtr<TradeEntryBlueprint>& blueprint) override;

private:
    void OnLoaded() override;

    Template<VendorItemView> itemViewPrefab;
    Ref<Label> titleLabel;
    Ref<Label> messageLabel;
    Ref<SceneObject> itemRoot;
    /// The shop has none.
    OptionalRef<Button> closeButton;
    SCENE_MEMBERS(VendorPopupView, PopupViewBase, itemViewPrefab, titleLabel, messageLabel, itemRoot, closeButton)

    const ClientState* clientState = nullptr;
    std::vector<Ref<VendorItemView>> items;
};

} // namespace tolvaris
