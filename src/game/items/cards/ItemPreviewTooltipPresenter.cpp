#include "game/items/cards/ItemPreviewTooltipPresenter.h"

#include "domain/blueprints/SkillBlueprints.h"
#include "domain/items/EvaluatedItem.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/state/ClientState.h"
#include "game/ui/tooltips/ITooltipManager.h"

namespace tolvaris {

namespace {

constexpr float firstSkillOffset = -500;
constexpr float secondSkillOffset = -900;

} // namespace

ItemPreviewTooltipPresenter::ItemPreviewTooltipPresenter(Ref<IItemPreviewTooltipView> view,
                                                         ITooltipManager& tooltipManager,
                                                         const ClientState& clientState, const EvaluatedItem& item,
                                                         const EvaluatedItem* otherItem)
    : TooltipPresenterBase(view) {
    view->Initialize(clientState, item, otherItem);
    ShowUntilRelease();

    float offset = firstSkillOffset;
    for (const EvaluatedItem* shown : {&item, otherItem})
        if (shown && shown->blueprint && shown->blueprint->skillId != 0)
            tooltipManager.ShowSkillInfo(clientState.blueprintProvider->Get(shown->blueprint->skillId), nullptr,
                                         std::exchange(offset, secondSkillOffset));
}

} // namespace tolvaris
