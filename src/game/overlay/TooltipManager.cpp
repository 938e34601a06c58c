#include "game/overlay/TooltipManager.h"

#include "core/Errors.h"
#include "engine/scene/SceneManager.h"
#include "game/items/cards/ItemPreviewTooltipView.h"

namespace tolvaris {

template <class View>
Ref<View> TooltipManager::Create() {
    for (const AnyTemplate& prefab : tooltipViewCollection->prefabs)
        if (Scenes().TemplateHas<View>(prefab))
            return Instantiate(Template<View>(prefab), &Object());
    throw InvalidOperationError(fmt::format("There is no tooltip template with a {}.", typeid(View).name()));
}

Ref<ItemPreviewTooltipPresenter> TooltipManager::ShowItemPreview(EvaluatedItemPtr item, EvaluatedItemPtr otherItem) {
    return MakeRef<ItemPreviewTooltipPresenter>(Create<ItemPreviewTooltipView>(), *this, *clientState, *item,
                                                otherItem.get());
}

Ref<SkillInfoTooltipPresenter> TooltipManager::ShowSkillInfo(BlueprintPtr<CombatSkillBlueprint>, const Stats*,
                                                             std::optional<float>) {
    throw InvalidOperationError("This tooltip is not built yet.");
}

Ref<BuffInfoTooltipPresenter> TooltipManager::ShowBuffInfo(BlueprintPtr<CombatBuffBlueprint>, int) {
    throw InvalidOperationError("This tooltip is not built yet.");
}

} // namespace tolvaris
