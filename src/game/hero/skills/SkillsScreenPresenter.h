/*
 * Sets out the contract between the skills screen and its logic. The view reports clicks as events
 * that carry the skill concerned, and the presenter answers through the view's virtual methods and
 * the managers it holds. It shares ownership of the view through a Ref, while the managers and the
 * client state are plain references and must outlive it.
 */
#pragma once

#include "game/hero/skills/Loadout.h"
#include "game/state/Forward.h"
#include "game/ui/navigation/ScreenManager.h"

namespace tolvaris {

class IPopupManager;
class ITooltipManager;
class ITopCurrencyView;

class ISkillsScreenView : public IScreenView {
public:
    Event<> backClicked;
    Event<SkillPtr> selectSkillClicked;
    Event<SkillPtr> equipSkillClicked;
    Event<SkillPtr> unequipSkillClicked;
    Event<SkillPtr> upgradeSkillClicked;

    /// From now on the view follows the hero's active and available skills by itself.
    virtual void Initialize(ClientState& clientState, ITooltipManager& tooltipManager) = 0;
    virtual void DisableUpgradeButton() = 0;
    virtual void EnableUpgradeButton() = 0;
    virtual void SetFocusedSkill(SkillPtr skill) = 0;
    virtual void UpdatePips() = 0;
};

/// Lets the player read about skills, put them on the wheel, take them off and upgrade them.
class SkillsScreenPresenter final : public IScreenPresenter {
public:
    SkillsScreenPresenter(Ref<ISkillsScreenView> view, ScreenManager& screenManager, ITooltipManager& tooltipManager,
                          ClientState& clientState, IPopupManager& popupManager, IAnalyticsManager& analyticsManager,
                          ITopCurrencyView& topCurrencyView, IAnnouncements& announcements);

    Task<> Show() override;
    Task<> Hide() override { return view->Hide(); }

private:
    void SetFocusedSkill(const SkillPtr& skill);
    void RefreshUpgradeButton(Id<CombatSkillBlueprint> skillId);
    void OnEquipSkillClicked(const SkillPtr& skill);
    void OnAvailableSkillsChanged();
    // Takes the skill by value, unlike the handlers above, so the task still owns a pointer if it
    // is suspended after the caller's has gone.
    Task<> UpgradeSkill(SkillPtr skill);

    Ref<ISkillsScreenView> view;
    ISkillsManager& skillsManager;
    const IBlueprintProvider& blueprintProvider;
    IPipManager& pipManager;
    IPopupManager& popupManager;
    IAnalyticsManager& analyticsManager;
    ClientState& clientState;
    ITooltipManager& tooltipManager;
    ITopCurrencyView& topCurrencyView;
    IAnnouncements& announcements;
    SkillPtr currentFocus;
    // Declared last and therefore destroyed first, before the view and the focused skill that
    // handlers may use.
    Subscriptions subscriptions;
};

} // namespace tolvaris
