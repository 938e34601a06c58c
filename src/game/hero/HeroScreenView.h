/*
 * Declares the scene component that implements `IHeroScreenView`. Its widgets, colours and spawner
 * are listed in `SCENE_MEMBERS`, while the hero's model is created at run time. `OnLoaded` wires
 * the buttons, `Initialize` supplies the game state, and presenters then work through the
 * interface.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/hero/HeroScreenPresenter.h"

namespace tolvaris {

class Button;
class EquipmentInventoryView;
class EquippedItemsView;
class HeroViewSpawnHelper;
class Image;
class Label;
class LocalHeroView;
class PipBadgeView;
class StatsView;

class HeroScreenView final : public Component, public IHeroScreenView {
public:
    /// Before any presenter is made: their constructors fill the panels.
    void Initialize(const ClientState& clientState);

    // The three getters dereference their panel as it is, so the panels have to be set before a
    // presenter asks for them.
    IEquipmentInventoryView& GetEquipmentInventoryView() const override;
    IStatsView& GetStatsView() const override;
    IEquippedItemsView& GetEquippedItemsView() const override;
    void UpdateProfile(const HeroPublicProfile& profile) override;
    /// Shows or hides the detailed stats, and marks the Stats button as selected while they show.
    void SetStatsVisuals(bool state) override;
    Task<> Show() override;
    Task<> Hide() override;

private:
    void OnLoaded() override;

    Ref<EquipmentInventoryView> equipmentInventoryView;
    Ref<StatsView> statsView;
    Ref<EquippedItemsView> equippedItemsView;
    Ref<Button> skillsButton, talentsButton, toggleStatsButton;
    Ref<Image> toggleStatsImage;
    Ref<SceneObject> detailedStats;
    Ref<Label> nameLabel, levelLabel, toggleStatsLabel;
    Color selectedColor, unselectedColor, selectedTextColor, unselectedTextColor;
    std::shared_ptr<const HeroViewSpawnHelper> heroViewSpawner;
    Ref<SceneObject> localHeroViewRoot;
    Ref<PipBadgeView> skillButtonPip;
    // `localHeroView` stays out of this list because `UpdateProfile` fills it, and its being null
    // is what triggers the spawn.
    SCENE_MEMBERS(HeroScreenView, Component, equipmentInventoryView, statsView, equippedItemsView, skillsButton,
                  talentsButton, toggleStatsButton, toggleStatsImage, detailedStats, nameLabel, levelLabel,
                  toggleStatsLabel, selectedColor, unselectedColor, selectedTextColor, unselectedTextColor,
                  heroViewSpawner, localHeroViewRoot, skillButtonPip)

    Ref<LocalHeroView> localHeroView;
};

} // namespace tolvaris
