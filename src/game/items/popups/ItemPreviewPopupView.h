#pragma once

#include "game/items/popups/ItemCardsPopupView.h"
#include "game/items/popups/ItemPreviewPopupPresenter.h"

namespace tolvaris {

class ItemPreviewPopupView final : public ItemCardsPopupView, public IItemPreviewPopupView {
public:
    void ShowItems(const EvaluatedItem& item, const EvaluatedItem* otherItem) override { ShowCards(item, otherItem); }

private:
    SCENE_MEMBERS(ItemPreviewPopupView, ItemCardsPopupView)
};

} // namespace tolvaris
