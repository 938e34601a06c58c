/*
 * Fills the skill card and settles its vertical offset.
 */
#include "game/skills/tooltips/SkillInfoTooltipView.h"

#include "game/skills/SkillDescriptionView.h"

namespace tolvaris {

void SkillInfoTooltipView::Initialize(const IBlueprintProvider& blueprintProvider,
                                      const BlueprintPtr<CombatSkillBlueprint>& blueprint,
                                      const IStatsCalculator& statsCalculator, const ClientState& clientState,
                                      std::optional<float> overrideVerticalOffset) {
    descriptionView->Initialize(blueprintProvider, nullptr, statsCalculator, clientState);
    descriptionView->UpdateInfo(blueprint);
    // With no override the current offset.y stays, be it the authored one or that of an earlier
    // call; 0 still counts as an override.
    offset.y = overrideVerticalOffset.value_or(offset.y);
}

} // namespace tolvaris
