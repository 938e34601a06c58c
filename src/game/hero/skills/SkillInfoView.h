#pragma once

#include "engine/scene/Component.h"
#include "game/hero/skills/Loadout.h"
#include "game/state/Forward.h"

namespace tolvaris {

class Button;
class ITooltipManager;
class SkillDescriptionView;

/// Describes the focused skill and offers what can be done with it.
class SkillInfoView final : public Component {
public:
    Event<SkillPtr> equipSkillClicked;
    Event<SkillPtr> unequipSkillClicked;
    Event<SkillPtr> upgradeSkillClicked;

    /// Shows the auto attack, and from now on follows the hero's skills.
    void Initialize(ClientState& clientState, ITooltipManager& tooltipManager);
    /// Leaves the upgrade button as it is.
    void UpdateInfo(SkillPtr skill);
    void EnableUpgradeButton();
    void DisableUpgradeButton();

private:
    void OnLoaded() override;
    void OnCollectionChanged() { UpdateInfo(currentSkill); }

    Ref<SkillDescriptionView> descriptionView;
    Ref<Button> equipButton, upgradeButton, unequipButton;
    SCENE_MEMBERS(SkillInfoView, Component, descriptionView, equipButton, upgradeButton, unequipButton)

    const ISkillsManager::SkillList* activeSkills = nullptr;
    SkillPtr currentSkill;
};

} // namespace tolvaris
