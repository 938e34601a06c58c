/*
 * Builds a panel of buttons for visuals and rarities and dresses the hero models in what is
 * selected. A click first changes `items` or `rarity` and then runs Refresh, which recolours the
 * buttons and applies the whole selection anew. The slider and the toggle hold their own values
 * and lead to Refresh directly.
 */
#include "game/items/ItemVisualTool.h"

#include "core/Enum.h"
#include "domain/items/InventoryItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/art/heroes/HeroVisuals.h"

namespace tolvaris {

namespace {

// Kept constant, so that the seed never accounts for a difference between two refreshes.
constexpr std::int64_t modelSeed = 37;

void Tint(const Button& button, bool isSelected) {
    button.Object().RequireComponent<Image>().SetColor(isSelected ? Color{0, 1, 0, 1} : Color::White());
}

} // namespace

void ItemVisualTool::OnCreated() {
    for (const auto& visual : itemVisualsCollection->items)
        visualButtons[visual] = AddButton(*visualList, visual->Key(), [this, visual] { ToggleItem(visual); });
    for (const Enumerator<Rarity>& each : enumerators<Rarity>)
        if (each.value != Rarity::None)
            rarityButtons[each.value] =
                AddButton(*rarityList, std::string(each.name), [this, each] { rarity = each.value; });
    subscriptions += modifierSlider->valueChanged.Subscribe(this, &ItemVisualTool::Refresh);
    subscriptions += holsteredToggle->valueChanged.Subscribe(this, &ItemVisualTool::Refresh);
    // Only the buttons are brought up to date here; dressing the models is left to Refresh.
    TintButtons();
}

Ref<Button> ItemVisualTool::AddButton(SceneObject& list, const std::string& text, std::function<void()> action) {
    const Ref<Button> button = Instantiate(buttonTemplate, &list);
    button->Object().SetName(text);
    button->Object().GetComponentInChildren<Label>()->SetText(text);
    // The action runs before Refresh, which reads the selection that it changes.
    subscriptions += button->clicked.Subscribe([this, action = std::move(action)] {
        action();
        Refresh();
    });
    return button;
}

void ItemVisualTool::ToggleItem(const std::shared_ptr<const ItemVisual>& visual) {
    // A visual that was already selected is only taken off, so a second click undoes the first.
    if (std::erase(items, visual) > 0)
        return;
    // Keeps at most one visual for each slot.
    std::erase_if(items, [&](const auto& selected) { return selected->slot == visual->slot; });
    items.push_back(visual);
}

void ItemVisualTool::Refresh() {
    TintButtons();
    const auto item = std::make_shared<const InventoryItem>(InventoryItem{
        .rarity = rarity, .modifierId = Id<ItemModifierBlueprint>(static_cast<int>(modifierSlider->Value()))});
    for (const Ref<SceneObject>& model : heroViews) {
        const bool isFemale = model->Name().find("Female") != std::string::npos;
        std::vector<ItemVisualInstance> worn;
        for (const auto& visual : items)
            worn.push_back({visual, item, isFemale ? HeroClass::Mage : HeroClass::Warrior});
        model->RequireComponent<HeroVisuals>().ApplyVisuals(worn, modelSeed, holsteredToggle->IsOn());
    }
}

void ItemVisualTool::TintButtons() {
    for (const auto& [visual, button] : visualButtons)
        Tint(*button, std::ranges::find(items, visual) != items.end());
    for (const auto& [each, button] : rarityButtons)
        Tint(*button, each == rarity);
}

} // namespace tolvaris
