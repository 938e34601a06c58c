/*
 * Puts a skill's name and its look from the view collection onto the widgets.
 */
#include "game/skills/SkillIconViewBase.h"

#include "domain/blueprints/SkillBlueprints.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tolvaris {

void SkillIconViewBase::ShowSkill(BlueprintPtr<CombatSkillBlueprint> skill) {
    // Stored first, since `skill` is empty after the move and the lines below read the member. The
    // skill must not be null.
    blueprint = std::move(skill);
    label->SetText(blueprint->name);
    UpdateIcon(viewCollection->GetIconParameters(*blueprint));
}

void SkillIconViewBase::UpdateIcon(const SkillIconParameters& value) {
    // Kept for SkillIconView, which blends from this border colour.
    parameters = value;
    icon->SetSprite(value.iconImage);
    icon->SetColor(Color::White());
    border->SetSprite(value.borderImage);
    border->SetColor(value.borderColor);
}

} // namespace tolvaris
