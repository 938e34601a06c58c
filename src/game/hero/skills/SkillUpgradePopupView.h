/*
 * Declares the scene side of the skill upgrade popup, which joins the common popup base with the
 * interface its presenter talks to.
 */
#pragma once

#include "game/hero/skills/SkillUpgradePopupPresenter.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

class Button;
class SkillInfoTooltipView;
class VendorItemCostView;

class SkillUpgradePopupView final : public PopupViewBase, public ISkillUpgradePopupView {
public:
    void Initialize(const HeroSkillBlueprint& current, BlueprintPtr<CombatSkillBlueprint> upgrade,
                    ClientState& clientState) override;
    void SetUpgradeButtonActive(bool isActive) override;

private:
    void OnLoaded() override;
    // Adds one empty cost under costRoot; Initialize fills it with a currency or an item.
    Ref<VendorItemCostView> CreateCost(const ClientState& clientState);

    Ref<SceneObject> costRoot;
    // Copied once for each cost, whether currency or item.
    Template<VendorItemCostView> costTemplate;
    Ref<SkillInfoTooltipView> tooltipView;
    Ref<Button> upgradeButton;
    Ref<Button> closeButton;
    SCENE_MEMBERS(SkillUpgradePopupView, PopupViewBase, costRoot, costTemplate, tooltipView, upgradeButton, closeButton)
};

} // namespace tolvaris
