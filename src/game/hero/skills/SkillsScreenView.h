/*
 * Declares the scene component behind the skills screen, which implements the presenter's view
 * interface. The references listed in SCENE_MEMBERS are the widgets it fills, and the members
 * after them are state set at run time from Initialize onwards.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/hero/skills/SkillsScreenPresenter.h"

namespace tolvaris {

class Button;
class SkillIconView;
class SkillInfoView;
class SliceCounterView;
class WheelView;

/// The wheel as it would be in a fight, the skills on it, the skills that could be, and the focused one.
class SkillsScreenView final : public Component, public ISkillsScreenView {
public:
    Task<> Show() override;
    Task<> Hide() override;
    void Initialize(ClientState& state, ITooltipManager& tooltipManager) override;
    void DisableUpgradeButton() override;
    void EnableUpgradeButton() override;
    void SetFocusedSkill(SkillPtr skill) override;
    void UpdatePips() override;

    const std::vector<Ref<SkillIconView>>& AvailableSkillButtons() const { return availableSkillButtons; }
    const SkillPtr& FocusedSkill() const { return focusedSkill; }

private:
    void OnLoaded() override;
    void OnAvailableSkillButtonClicked(SkillIconView* button);
    void OnActiveSkillsChanged();
    void RefreshActiveButtons();
    void RefreshAvailableButtons();
    void RefreshWheel();
    const ISkillsManager::SkillList& ActiveSkills() const;
    SkillPtr AutoAttack() const;

    Ref<Button> backButton;
    Ref<WheelView> wheelView;
    std::vector<Ref<SkillIconView>> activeSkillButtons;
    // A fixed set: refreshes fill, show and hide these buttons but create none, so their number
    // limits how many skills can be seen.
    std::vector<Ref<SkillIconView>> availableSkillButtons;
    /// Shown while no available skill is.
    Ref<SceneObject> noSkillsHint;
    Ref<SkillInfoView> skillInfoView;
    Ref<SliceCounterView> sliceCounter;
    SCENE_MEMBERS(SkillsScreenView, Component, backButton, wheelView, activeSkillButtons, availableSkillButtons,
                  noSkillsHint, skillInfoView, sliceCounter)

    ClientState* clientState = nullptr;
    // Null until Initialize sets it to the auto attack.
    SkillPtr focusedSkill;
    // Kept apart from the subscriptions made in OnLoaded and Initialize, because RefreshWheel
    // clears these on each rebuild while the others have to stay.
    Subscriptions wheelSubscriptions;
};

} // namespace tolvaris
