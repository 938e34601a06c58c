/*
 * Connects a skill's tooltip to its presenter, which does its work in the constructor: it hands
 * the view what it needs to describe the skill, then shows it. The presenter stores none of these
 * arguments itself.
 */
#pragma once

#include "game/state/Forward.h"
#include "game/ui/tooltips/TooltipPresenterBase.h"

#include <optional>

namespace tolvaris {

class ISkillInfoTooltipView : public virtual ITooltipView {
public:
    /// `overrideVerticalOffset` replaces the card's own distance above the finger.
    virtual void Initialize(const IBlueprintProvider& blueprintProvider,
                            const BlueprintPtr<CombatSkillBlueprint>& blueprint,
                            const IStatsCalculator& statsCalculator, const ClientState& clientState,
                            std::optional<float> overrideVerticalOffset) = 0;
};

/// Shows a skill's card until the finger is lifted.
class SkillInfoTooltipPresenter final : public TooltipPresenterBase {
public:
    SkillInfoTooltipPresenter(const Ref<ISkillInfoTooltipView>& view, const IBlueprintProvider& blueprintProvider,
                              const BlueprintPtr<CombatSkillBlueprint>& blueprint,
                              const IStatsCalculator& statsCalculator, const ClientState& clientState,
                              std::optional<float> verticalOffset)
        : TooltipPresenterBase(view) {
        // Fills the view and settles its vertical offset before ShowUntilRelease puts it up. An
        // empty verticalOffset goes through as it is and leaves the distance to the view.
        view->Initialize(blueprintProvider, blueprint, statsCalculator, clientState, verticalOffset);
        ShowUntilRelease();
    }
};

} // namespace tolvaris
