#include "game/overlay/TooltipManager.h"

#include "core/Errors.h"
#include "domain/items/EvaluatedItem.h"
#include "domain/items/InventoryItem.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/stats/StatsCalculator.h"
#include "engine/scene/SceneManager.h"
#include "game/items/cards/ItemPreviewTooltipView.h"
#include "game/skills/tooltips/BuffInfoTooltipView.h"
#include "game/skills/tooltips/SkillInfoTooltipView.h"
#include "game/state/ClientState.h"

namespace tolvaris {

template <class View>
Ref<View> TooltipManager::Create() {
    for (const AnyTemplate& prefab : tooltipViewCollection->prefabs)
        if (Scenes().TemplateHas<View>(prefab))
            return Instantiate(Template<View>(prefab), &Object());
    throw InvalidOperationError(fmt::format("There is no tooltip template with a {}.", typeid(View).name()));
}

Ref<ItemPreviewTooltipPresenter> TooltipManager::ShowItemPreview(EvaluatedItemPtr item, EvaluatedItemPtr otherItem) {
    // The worn item held in its own slot, or an item offered against itself, is shown alone: two equal cards say
    // nothing.
    if (otherItem && (otherItem == item || (item->item && otherItem->item && item->item->id == otherItem->item->id)))
        otherItem = nullptr;
    return MakeRef<ItemPreviewTooltipPresenter>(Create<ItemPreviewTooltipView>(), *this, *clientState, *item,
                                                otherItem.get());
}

Ref<SkillInfoTooltipPresenter> TooltipManager::ShowSkillInfo(BlueprintPtr<CombatSkillBlueprint> skillBlueprint,
                                                             const Stats*, std::optional<float> verticalOffset) {
    return MakeRef<SkillInfoTooltipPresenter>(Create<SkillInfoTooltipView>(), *clientState->blueprintProvider,
                                              skillBlueprint, *clientState->statsCalculator, *clientState,
                                              verticalOffset);
}

Ref<BuffInfoTooltipPresenter> TooltipManager::ShowBuffInfo(BlueprintPtr<CombatBuffBlueprint> buffBlueprint, int) {
    return MakeRef<BuffInfoTooltipPresenter>(Create<BuffInfoTooltipView>(), *buffBlueprint);
}

} // namespace tolvaris
