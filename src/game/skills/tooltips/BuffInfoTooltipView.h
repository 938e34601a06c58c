/*
 * Adapts a buff description view to the tooltip interface: the presenter's one call is passed
 * straight on to it, and this class stores nothing of the buff itself.
 */
#pragma once

#include "game/skills/buffs/BuffDescriptionView.h"
#include "game/skills/tooltips/BuffInfoTooltipPresenter.h"
#include "game/ui/tooltips/TooltipViewBase.h"

namespace tolvaris {

class BuffInfoTooltipView final : public TooltipViewBase, public IBuffInfoTooltipView {
public:
    void Initialize(const CombatBuffBlueprint& blueprint) override { descriptionView->UpdateInfo(blueprint); }

private:
    Ref<BuffDescriptionView> descriptionView;
    SCENE_MEMBERS(BuffInfoTooltipView, TooltipViewBase, descriptionView)
};

} // namespace tolvaris
