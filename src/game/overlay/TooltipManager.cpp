/*
 * Makes tooltips on request and, on each late update, works out what to shade behind them. Every
 * request builds a view from a template as a child of this object and hands it to a new presenter.
 * The children are the only record of what is open: both the shading and the list of cards over
 * the world walk them afresh, so nothing has to be unregistered when a tooltip goes.
 */
#include "game/overlay/TooltipManager.h"

#include "core/Errors.h"
#include "domain/items/EvaluatedItem.h"
#include "domain/items/InventoryItem.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/stats/StatsCalculator.h"
#include "engine/scene/SceneManager.h"
#include "game/items/cards/ItemPreviewTooltipView.h"
#include "game/items/popups/ItemPreviewPopupView.h"
#include "game/skills/tooltips/BuffInfoTooltipView.h"
#include "game/skills/tooltips/SkillInfoTooltipView.h"
#include "game/state/ClientState.h"
#include "game/ui/popups/PopupStack.h"
#include "game/ui/widgets/ShadeAround.h"

#include <algorithm>
#include <iterator>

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
    // The item must not be null, as it is dereferenced here; the other may be, and then reaches
    // the presenter as a null pointer.
    return MakeRef<ItemPreviewTooltipPresenter>(Create<ItemPreviewTooltipView>(), *this, *clientState, *item,
                                                otherItem.get());
}

// The stats passed in are ignored: the presenter gets the client state's own calculator instead.
Ref<SkillInfoTooltipPresenter> TooltipManager::ShowSkillInfo(BlueprintPtr<CombatSkillBlueprint> skillBlueprint,
                                                             const Stats*, std::optional<float> verticalOffset) {
    return MakeRef<SkillInfoTooltipPresenter>(Create<SkillInfoTooltipView>(), *clientState->blueprintProvider,
                                              skillBlueprint, *clientState->statsCalculator, *clientState,
                                              verticalOffset);
}

// The duration is ignored, so the tooltip is made from the blueprint alone.
Ref<BuffInfoTooltipPresenter> TooltipManager::ShowBuffInfo(BlueprintPtr<CombatBuffBlueprint> buffBlueprint, int) {
    return MakeRef<BuffInfoTooltipPresenter>(Create<BuffInfoTooltipView>(), *buffBlueprint);
}

void TooltipManager::OnLateUpdate() {
    const Ref<ShadeAround> behind = shade.Lock();
    if (!behind)
        return;
    // Each tooltip is shaded around as a whole, such as two compared cards with the gap between them.
    std::vector<Rect> tooltips;
    // Counts faces, not tooltips: one tooltip that shows two compared cards counts as two and is
    // shaded around, as are two tooltips of one card each.
    std::size_t cards = 0;
    float shown = 0;
    for (const Ref<SceneObject>& card : Object().Children()) {
        const TooltipViewBase* const view = card->GetComponent<TooltipViewBase>();
        // A card scaled to no height shows nothing yet, or no longer, so it neither counts nor
        // gets a hole in the shade.
        if (!view || card->IsDestroyed() || !card->IsActiveInHierarchy() || !(card->LocalScale().y > 0))
            continue;
        const std::vector<Rect> faces = view->ShownRects();
        if (faces.empty())
            continue;
        // Grows from the first face to the box around them all: faces spanning 0 to 100 and 120 to
        // 220 across give 0 to 220, the gap of 20 included.
        Rect whole = faces.front();
        for (const Rect& face : faces)
            whole = {glm::min(whole.min, face.min), glm::max(whole.max, face.max)};
        tooltips.push_back(whole);
        cards += faces.size();
        // The shade follows the tallest scale: cards at 0.3 and 0.8 give 0.8.
        shown = std::max(shown, card->LocalScale().y);
    }
    // A single card, such as a skill's in a fight, leaves the screen as it is.
    if (cards < 2)
        tooltips.clear();
    // Also called with no shapes and a strength of 0, so that the shade left from an earlier frame
    // goes away once fewer than two cards show.
    behind->SetShapes(tooltips, tooltips.empty() ? 0 : shown);
}

// Unlike the shading, this keeps each face as its own rect and has no least number of cards.
// Either pointer may be null, and its part is then left out.
std::vector<Rect> CardsOverTheWorld(const TooltipManager* tooltips, const PopupStack* popups) {
    std::vector<Rect> cards;
    if (tooltips)
        for (const Ref<SceneObject>& card : tooltips->Object().Children())
            if (const TooltipViewBase* const view = card->GetComponent<TooltipViewBase>();
                view && card->IsActiveInHierarchy() && card->LocalScale().y > 0)
                std::ranges::copy(view->ShownRects(), std::back_inserter(cards));
    // Other kinds of popup in the stack are passed over, as they lack this view.
    if (popups)
        for (const Ref<SceneObject>& popup : popups->Object().Children())
            if (const ItemPreviewPopupView* const view = popup->GetComponent<ItemPreviewPopupView>();
                view && popup->IsActiveInHierarchy() && popup->LocalScale().y > 0)
                std::ranges::copy(view->ShownRects(), std::back_inserter(cards));
    return cards;
}

} // namespace tolvaris
