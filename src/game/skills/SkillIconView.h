#pragma once

#include "game/skills/SkillIconViewBase.h"

namespace tolvaris {

class HoldButton;
class PipBadgeView;

/// The skill button of menus, descriptions and the fight's grid: the template `skills/SkillIcon`.
class SkillIconView final : public SkillIconViewBase {
public:
    Event<SkillIconView*> clicked;
    /// Neither is raised by an icon that shows no skill yet.
    Event<BlueprintPtr<CombatSkillBlueprint>> holdStarted;
    Event<BlueprintPtr<CombatSkillBlueprint>> holdEnded;

    void SetBlueprint(BlueprintPtr<CombatSkillBlueprint> skill) { ShowSkill(std::move(skill)); }
    bool VisibleInMenu() const { return viewCollection->GetVisibility(Blueprint().get()); }
    PipBadgeView& PipBadge() const { return *pipBadge; }

    /// Lights up and swells for a moment.
    void TriggerActivationEffect();

private:
    void OnLoaded() override;
    void SetHighlight(float amount);

    Ref<HoldButton> button;
    Ref<PipBadgeView> pipBadge;
    SCENE_MEMBERS(SkillIconView, SkillIconViewBase, button, pipBadge)

    float highlight = 0;
};

} // namespace tolvaris
