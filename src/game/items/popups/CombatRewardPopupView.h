/*
 * Declares the view of the combat reward popup, whose widgets are bound through SCENE_MEMBERS and
 * filled by Initialize.
 */
#pragma once

#include "game/items/popups/CombatRewardPopupPresenter.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

class InventoryItemView;
class Label;
class SimpleButton;

class CombatRewardPopupView final : public PopupViewBase, public ICombatRewardPopupView {
public:
    void Initialize(const CombatReward& combatReward, const ClientState& clientState) override;

private:
    void OnLoaded() override;
    /// Items beyond the last cell are not shown.
    void ShowItems(const std::vector<EvaluatedItemPtr>& items);

    Ref<SimpleButton> okButton;
    // A root is hidden as a whole when its reward is absent. The label inside then keeps its
    // former text, so show a root only after setting its label.
    Ref<SceneObject> goldRoot, gemsRoot, xpRoot, itemsRoot, secondDivider;
    Ref<Label> goldLabel, gemsLabel, xpLabel;
    std::vector<Ref<InventoryItemView>> itemViews;
    Ref<SceneObject> victory, defeat;
    SCENE_MEMBERS(CombatRewardPopupView, PopupViewBase, okButton, goldRoot, gemsRoot, xpRoot, itemsRoot, secondDivider,
                  goldLabel, gemsLabel, xpLabel, itemViews, victory, defeat)
};

} // namespace tolvaris
