/*
 * Declares the contract between the skill upgrade popup and its logic, and the function that opens
 * it. A caller awaits ShowSkillUpgradePopup for the presenter and then WaitForResult for the
 * outcome. The presenter reaches its view through the interface alone, by events in one direction
 * and calls in the other.
 */
#pragma once

#include "domain/Id.h"
#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IAnnouncements;
class IPopupManager;
class ITooltipManager;
class ITopCurrencyView;

class ISkillUpgradePopupView : public virtual IPopupView {
public:
    Event<> upgradeClicked;
    Event<> closeClicked;
    // Carries the evaluated cost item, which the presenter hands on to the item tooltip.
    Event<EvaluatedItemPtr> costHoldStarted;

    /// Describes the next level, at the price that the current one names.
    virtual void Initialize(const HeroSkillBlueprint& currentHeroSkillBlueprint,
                            BlueprintPtr<CombatSkillBlueprint> upgradeCombatSkillBlueprint,
                            ClientState& clientState) = 0;
    // Governs whether an upgrade can be requested; the presenter turns it off while a request is
    // pending.
    virtual void SetUpgradeButtonActive(bool isActive) = 0;
};

/// Offers the next level of a skill, and buys it.
class SkillUpgradePopupPresenter final : public PopupPresenterBase {
public:
    // The services are kept as references and have to outlive the popup, pending upgrade included.
    SkillUpgradePopupPresenter(IPopupStack& popupStack, Ref<ISkillUpgradePopupView> view,
                               BlueprintPtr<HeroSkillBlueprint> currentHeroSkillBlueprint,
                               BlueprintPtr<CombatSkillBlueprint> upgradeCombatSkillBlueprint, ClientState& clientState,
                               ITopCurrencyView& topCurrencyView, ITooltipManager& tooltipManager,
                               IAnnouncements& announcements);

    Task<> Show() override;
    Task<> Hide() override;
    /// The upgraded skill, or 0 when the popup closed without one.
    Task<Id<CombatSkillBlueprint>> WaitForResult() const { return answer.GetTask(); }

private:
    void Close();
    // Settles the answer and dismisses the popup; 0 means that nothing was upgraded.
    void CloseWithUpgrade(Id<CombatSkillBlueprint> skillId);
    void OnCostHoldStarted(const EvaluatedItemPtr& item);
    Task<> PerformUpgrade();

    IPopupStack& popupStack;
    Ref<ISkillUpgradePopupView> view;
    // The level the hero has now: its skillId goes into the upgrade request, and its costs decide
    // whether the button is enabled.
    BlueprintPtr<HeroSkillBlueprint> currentHeroSkillBlueprint;
    ClientState& clientState;
    ITopCurrencyView& topCurrencyView;
    ITooltipManager& tooltipManager;
    IAnnouncements& announcements;
    // Settled through TrySetResult, so the outcome stays fixed once CloseWithUpgrade has run.
    const CompletionSource<Id<CombatSkillBlueprint>> answer = MakeAnswer(Id<CombatSkillBlueprint>());
};

Task<Ref<SkillUpgradePopupPresenter>>
ShowSkillUpgradePopup(IPopupManager& popupManager, BlueprintPtr<HeroSkillBlueprint> currentHeroSkillBlueprint,
                      BlueprintPtr<CombatSkillBlueprint> upgradeCombatSkillBlueprint, ClientState& clientState,
                      ITopCurrencyView& topCurrencyView, ITooltipManager& tooltipManager,
                      IAnnouncements& announcements);

} // namespace tolvaris
