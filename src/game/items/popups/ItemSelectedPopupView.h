#pragma once

#include "game/items/popups/ItemCardsPopupView.h"
#include "game/items/popups/ItemSelectedPopupPresenter.h"

namespace tolvaris {

class SimpleButton;

class ItemSelectedPopupView final : public ItemCardsPopupView, public IItemSelectedPopupView {
public:
    void ShowItems(const EvaluatedItem& item, const EvaluatedItem* otherItem) override;
    void SetItemLocked(bool locked) override;
    bool EquipInteractable() const override;
    void SetEquipInteractable(bool interactable) override;
    /// Its cards and its buttons, each alone: the rows that hold them span the popup's width, and what stands beside
    /// them, such as the bag's cells, stays in sight.
    std::vector<Rect> ShownRects() const override;

private:
    void OnLoaded() override;

    Ref<SimpleButton> equipButton;
    Ref<SimpleButton> sellButton;
    Ref<SimpleButton> lockButton;
    Ref<Label> sellPriceLabel;
    SCENE_MEMBERS(ItemSelectedPopupView, ItemCardsPopupView, equipButton, sellButton, lockButton, sellPriceLabel)
};

} // namespace tolvaris
