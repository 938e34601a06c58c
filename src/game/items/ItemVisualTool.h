#pragma once

#include "game/art/heroes/ItemVisualsCollection.h"

namespace tolvaris {

class Button;
class Slider;
class Toggle;

/// A developer's panel for trying item visuals on hero models, in the scene "ItemVisualTool".
class ItemVisualTool final : public Component {
public:
    /// Takes a selected visual off, or puts it on in place of any other of its slot.
    void ToggleItem(const std::shared_ptr<const ItemVisual>& visual);
    /// Dresses every model in the selection.
    void Refresh();

private:
    void OnCreated() override;
    Ref<Button> AddButton(SceneObject& list, const std::string& text, std::function<void()> action);
    void TintButtons();

    /// A model with "Female" in its name is dressed as a mage, any other as a warrior.
    std::vector<Ref<SceneObject>> heroViews;
    std::shared_ptr<const ItemVisualsCollection> itemVisualsCollection;
    Template<Button> buttonTemplate;
    Ref<SceneObject> visualList;
    Ref<SceneObject> rarityList;
    Ref<Slider> modifierSlider;
    Ref<Toggle> holsteredToggle;
    SCENE_MEMBERS(ItemVisualTool, Component, heroViews, itemVisualsCollection, buttonTemplate, visualList, rarityList,
                  modifierSlider, holsteredToggle)

    std::map<std::shared_ptr<const ItemVisual>, Ref<Button>> visualButtons;
    std::map<Rarity, Ref<Button>> rarityButtons;
    Rarity rarity = Rarity::Trash;
    std::vector<std::shared_ptr<const ItemVisual>> items;
};

} // namespace tolvaris
