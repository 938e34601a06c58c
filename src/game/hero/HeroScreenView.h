#pragma once

#include "engine/scene/Component.h"
#include "game/hero/HeroScreenPresenter.h"

namespace tolvaris {

class Button;
class EquipmentInventoryView;
class EquippedItemsView;
class HeroViewSpawnHelper;
class Label;
class LocalHeroView;
class PipBadgeView;
class StatsView;

class HeroScreenView final : public Component, public IHeroScreenView {
public:
    /// Before any presenter is made: their constructors fill the panels.
    void Initialize(const ClientState& clientState);

    IEquipmentInventoryView& GetEquipmentInventoryView() const override;
    IStatsView& GetStatsView() const override;
    IEquippedItemsView& GetEquippedItemsView() const override;
    void UpdateProfile(const HeroPublicProfile& profile) override;
    void SetStatsVisuals(bool state) override { detailedStats->SetActive(!state); }
    Task<> Show() override;
    Task<> Hide() override;

private:
    void OnLoaded() override;

    Ref<EquipmentInventoryView> equipmentInventoryView;
    Ref<StatsView> statsView;
    Ref<EquippedItemsView> equippedItemsView;
    Ref<Button> skillsButton, talentsButton, toggleStatsButton;
    Ref<SceneObject> detailedStats;
    Ref<Label> nameLabel, levelLabel;
    std::shared_ptr<const HeroViewSpawnHelper> heroViewSpawner;
    Ref<SceneObject> localHeroViewRoot;
    Ref<PipBadgeView> skillButtonPip;
    SCENE_MEMBERS(HeroScreenView, Component, equipmentInventoryView, statsView, equippedItemsView, skillsButton,
                  talentsButton, toggleStatsButton, detailedStats, nameLabel, levelLabel, heroViewSpawner,
                  localHeroViewRoot, skillButtonPip)

    Ref<LocalHeroView> localHeroView;
};

} // namespace tolvaris
