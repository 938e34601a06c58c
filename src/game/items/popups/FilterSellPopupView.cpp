/*
 * Turns the widgets of the bulk sale popup into the presenter's events and writes the title, the
 * question and the ticks. It keeps no filter of its own: a click only raises an event, and the
 * ticks are set again when the presenter calls SetFilter.
 */
#include "game/items/popups/FilterSellPopupView.h"

#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace tolvaris {

namespace {

Rarity RarityOfToggle(std::size_t index) {
    // The first toggle, index 0, stands for the rarity of value 1, so the enum's value 0 has no
    // toggle.
    return static_cast<Rarity>(index + 1);
}

} // namespace

void FilterSellPopupView::OnLoaded() {
    subscriptions += okButton->clicked.ForwardTo(okClicked);
    subscriptions += cancelButton->clicked.ForwardTo(cancelClicked);
    subscriptions += usabilityToggle->valueChanged.ForwardTo(toggleUsability);
    for (std::size_t i = 0; i < toggles.size(); ++i)
        subscriptions +=
            toggles[i]->valueChanged.Subscribe([this, i](bool isOn) { toggleRarity.Raise(RarityOfToggle(i), isOn); });
}

void FilterSellPopupView::SetAmount(int numberOfItems, int totalGold) {
    messageLabel->SetText(
        fmt::format("Sell <color=green>{}</color> items for <color=yellow>{}</color> Gold?", numberOfItems, totalGold));
}

void FilterSellPopupView::SetCategory(InventoryCategory category) {
    const bool isEquipment = category == InventoryCategory::EquipmentItem;
    titleLabel->SetText(isEquipment ? "Sell Equipment" : "Sell Resources");
    usabilityToggle->SetActive(isEquipment);
}

void FilterSellPopupView::SetFilter(const std::vector<Rarity>& filter, bool usability) {
    // Set silently: a notification would reach the presenter as a click, which would save and
    // refresh and so call back into here.
    for (std::size_t i = 0; i < toggles.size(); ++i)
        toggles[i]->SetIsOnWithoutNotify(std::ranges::find(filter, RarityOfToggle(i)) != filter.end());
    usabilityToggle->SetIsOnWithoutNotify(usability);
}

} // namespace tolvaris
