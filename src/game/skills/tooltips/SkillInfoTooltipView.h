/*
 * Implements the skill tooltip over a nested description view: one Initialize call fills the card
 * and may change the vertical offset inherited from the base.
 */
#pragma once

#include "game/skills/tooltips/SkillInfoTooltipPresenter.h"
#include "game/ui/tooltips/TooltipViewBase.h"

namespace tolvaris {

// Only declared here; the .cpp, which calls it, includes its header.
class SkillDescriptionView;

class SkillInfoTooltipView final : public TooltipViewBase, public ISkillInfoTooltipView {
public:
    void Initialize(const IBlueprintProvider& blueprintProvider, const BlueprintPtr<CombatSkillBlueprint>& blueprint,
                    const IStatsCalculator& statsCalculator, const ClientState& clientState,
                    std::optional<float> overrideVerticalOffset) override;

private:
    Ref<SkillDescriptionView> descriptionView;
    SCENE_MEMBERS(SkillInfoTooltipView, TooltipViewBase, descriptionView)
};

} // namespace tolvaris
