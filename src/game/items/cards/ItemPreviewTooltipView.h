/*
 * Passes the presenter's item pair on to two item cards, which the shared ShowItemCards fills.
 */
#pragma once

#include "game/items/cards/ItemPreviewCard.h"
#include "game/items/cards/ItemPreviewTooltipPresenter.h"
#include "game/ui/tooltips/TooltipViewBase.h"

namespace tolvaris {

class ItemPreviewTooltipView final : public TooltipViewBase, public IItemPreviewTooltipView {
public:
    void Initialize(const ClientState& clientState, const EvaluatedItem& item,
                    const EvaluatedItem* otherItem) override {
        // Both references are dereferenced even when `otherItem` is null, so the scene has to
        // supply both cards.
        ShowItemCards(*primaryCard, *secondaryCard, clientState, item, otherItem);
    }

private:
    Ref<ItemPreviewCard> primaryCard;
    Ref<ItemPreviewCard> secondaryCard;
    SCENE_MEMBERS(ItemPreviewTooltipView, TooltipViewBase, primaryCard, secondaryCard)
};

} // namespace tolvaris
