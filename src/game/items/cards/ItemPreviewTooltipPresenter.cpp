/*
 * The constructor does all the work, in order: it fills the view with the item pair, starts
 * showing it until release, then asks the tooltip manager for the granted skills' cards.
 */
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

    // Two items that grant the same skill, such as two of one familiar, share its card: a second one would only
    // repeat it.
    float offset = firstSkillOffset;
    // Empty until a card has been shown, and an empty optional equals no id, so the first skill
    // found passes the comparison below.
    std::optional<Id<CombatSkillBlueprint>> shownSkill;
    // A null item, a missing blueprint or a skill id of 0 is passed over without using up an
    // offset. Skills 7 and 9 stand at -500 and -900; if only `otherItem` grants one, that card
    // still takes -500.
    for (const EvaluatedItem* shown : {&item, otherItem})
        if (shown && shown->blueprint && shown->blueprint->skillId != 0 && shownSkill != shown->blueprint->skillId) {
            shownSkill = shown->blueprint->skillId;
            tooltipManager.ShowSkillInfo(clientState.blueprintProvider->Get(*shownSkill), nullptr,
                                         std::exchange(offset, secondSkillOffset));
        }
}

} // namespace tolvaris
