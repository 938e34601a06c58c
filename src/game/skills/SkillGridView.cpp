/*
 * Lays a fighter's skills out over a fixed set of icons and passes holds on them on, together with
 * the fighter. The icons are subscribed to once, in OnLoaded, and InitializeForUnit then only
 * changes what they show.
 */
#include "game/skills/SkillGridView.h"

#include "combat/CombatUnit.h"
#include "engine/ui/RectTransform.h"
#include "game/skills/SkillIconView.h"

namespace tolvaris {

void SkillGridView::OnLoaded() {
    for (const Ref<SkillIconView>& icon : icons) {
        // Reads `unit` when the hold happens, so it follows later calls of InitializeForUnit and
        // passes null after ForgetUnit.
        subscriptions += icon->holdStarted.Subscribe(
            [this](const BlueprintPtr<CombatSkillBlueprint>& skill) { holdStarted.Raise(skill, unit); });
        subscriptions += icon->holdEnded.Subscribe([this] { holdEnded.Raise(); });
    }
}

void SkillGridView::InitializeForUnit(const CombatUnit& fighter) {
    unit = &fighter;
    const std::size_t skillCount = fighter.skills.size();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // One icon more than there are skills, for the default skill: with 3 skills and 6 icons,
        // icons 0 to 2 show skills, 3 the default, and 4 and 5 are hidden.
        icons[i]->SetActive(i <= skillCount);
        if (i <= skillCount)
            icons[i]->SetBlueprint((i < skillCount ? fighter.skills[i] : *fighter.defaultSkill).config->blueprint);
    }
    if (adjustSizeByCount)
        AdjustSize(static_cast<int>(skillCount));
}

void SkillGridView::AdjustSize(int skillCount) {
    // The default skill is not counted: with an adjustAmount of 5, 4 skills still get large cells.
    const bool isCrowded = skillCount >= adjustAmount;
    const float edge = isCrowded ? adjustMinCellSize : adjustMaxCellSize;
    const float spacing = isCrowded ? adjustMinSpacing : adjustMaxSpacing;
    for (const Ref<SkillIconView>& icon : icons) {
        RectTransform& cell = RectOf(*icon);
        cell.SetSizeDelta(Vec2(edge));
        // Half on each side, so that two neighbours are the full spacing apart.
        cell.SetMargin({.left = spacing / 2, .right = spacing / 2});
    }
}

void SkillGridView::TriggerSkill(Id<CombatSkillBlueprint> skillId) {
    // Hidden icons keep the skill of an earlier fighter, so the blueprint alone is not enough to
    // go by.
    for (const Ref<SkillIconView>& icon : icons)
        if (icon->IsActiveAndEnabled() && icon->Blueprint() && icon->Blueprint()->id == skillId)
            icon->TriggerActivationEffect();
}

} // namespace tolvaris
