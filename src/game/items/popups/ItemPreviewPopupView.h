#pragma once

#include "game/items/popups/ItemCardsPopupView.h"
#include "game/items/popups/ItemPreviewPopupPresenter.h"

namespace tolvaris {

/// The cards stand in the middle of the screen, or else just above or below the hero where the middle would hide him.
class ItemPreviewPopupView final : public ItemCardsPopupView, public IItemPreviewPopupView {
public:
    void ShowItems(const EvaluatedItem& item, const EvaluatedItem* otherItem) override { ShowCards(item, otherItem); }
    /// Where its cards show, in screen pixels.
    std::vector<Rect> ShownRects() const override;

private:
    void OnLateUpdate() override;

    /// Between the cards and the hero, in units.
    float heroGap = 24;
    /// Kept free along the bottom edge, in units: the tab bar.
    float bottomMargin = 0;
    SCENE_MEMBERS(ItemPreviewPopupView, ItemCardsPopupView, heroGap, bottomMargin)
};

} // namespace tolvaris
