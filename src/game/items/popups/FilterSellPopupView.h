/*
 * Declares the widgets behind the bulk sale popup and the setters through which the presenter
 * drives them.
 */
#pragma once

#include "game/items/popups/FilterSellPopupPresenter.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

class Button;
class Label;
class Toggle;

class FilterSellPopupView final : public PopupViewBase, public IFilterSellPopupView {
public:
    void SetAmount(int numberOfItems, int totalGold) override;
    void SetCategory(InventoryCategory category) override;
    void SetFilter(const std::vector<Rarity>& filter, bool usability) override;

private:
    void OnLoaded() override;

    Ref<Label> titleLabel;
    Ref<Label> messageLabel;
    /// One for each rarity, from `Trash` upward.
    std::vector<Ref<Toggle>> toggles;
    Ref<Button> okButton;
    Ref<Button> cancelButton;
    // Only shown for equipment. SetFilter still sets it while it is hidden, since the stored flag
    // is shared by all categories.
    Ref<Toggle> usabilityToggle;
    SCENE_MEMBERS(FilterSellPopupView, PopupViewBase, titleLabel, messageLabel, toggles, okButton, cancelButton,
                  usabilityToggle)
};

} // namespace tolvaris
