/*
 * Holds the two cards and the client state that popups with a card comparison share.
 */
#pragma once

#include "game/items/cards/ItemPreviewCard.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

/// Base of the popups that show an item's card beside another's.
class ItemCardsPopupView : public PopupViewBase {
public:
    // Must run before ShowCards, which dereferences the pointer. Only the address is kept, so the
    // state must outlive the popup.
    void Initialize(const ClientState& state) { clientState = &state; }
    Task<> Show() override { return ScaleIn(0.1f); }

protected:
    void ShowCards(const EvaluatedItem& item, const EvaluatedItem* otherItem) {
        ShowItemCards(*primaryCard, *secondaryCard, *clientState, item, otherItem);
    }

private:
    Ref<ItemPreviewCard> primaryCard;
    Ref<ItemPreviewCard> secondaryCard;
    SCENE_MEMBERS(ItemCardsPopupView, PopupViewBase, primaryCard, secondaryCard)

    const ClientState* clientState = nullptr;
};

} // namespace tolvaris
