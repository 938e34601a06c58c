/*
 * Connects the skills screen to the hero's skills: it tracks the focused skill, passes equip and
 * unequip requests to the skills manager, and runs the upgrade popup. Focus changes go through
 * SetFocusedSkill, which keeps currentFocus, the view and the upgrade button in step. When a data
 * change removes the focused skill, focus falls back to the auto attack. An upgrade spans several
 * waits, during which the focus may move.
 */
#include "game/hero/skills/SkillsScreenPresenter.h"

#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/hero/HeroScreenPresenter.h"
#include "game/hero/skills/SkillUpgradePopupPresenter.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/badges/IPipManager.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {

SkillsScreenPresenter::SkillsScreenPresenter(Ref<ISkillsScreenView> view, ScreenManager& screenManager,
                                             ITooltipManager& tooltipManager, ClientState& clientState,
                                             IPopupManager& popupManager, IAnalyticsManager& analyticsManager,
                                             ITopCurrencyView& topCurrencyView, IAnnouncements& announcements)
    : view(view), skillsManager(*clientState.skillsManager), blueprintProvider(*clientState.blueprintProvider),
      pipManager(*clientState.pipManager), popupManager(popupManager), analyticsManager(analyticsManager),
      clientState(clientState), tooltipManager(tooltipManager), topCurrencyView(topCurrencyView),
      announcements(announcements) {
    subscriptions += view->backClicked.Subscribe(&screenManager, &ScreenManager::ChangeScreen<HeroScreenPresenter>);
    subscriptions += view->equipSkillClicked.Subscribe(this, &SkillsScreenPresenter::OnEquipSkillClicked);
    // Removal needs no check against the wheel, so it goes straight to the manager.
    subscriptions += view->unequipSkillClicked.Subscribe(&skillsManager, &ISkillsManager::RemoveActiveSkill);
    subscriptions += view->upgradeSkillClicked.Subscribe(this, &SkillsScreenPresenter::UpgradeSkill);
    subscriptions += view->selectSkillClicked.Subscribe(this, &SkillsScreenPresenter::SetFocusedSkill);

    view->Initialize(clientState, tooltipManager);
    subscriptions += skillsManager.AvailableSkills().collectionChanged.Subscribe(
        this, &SkillsScreenPresenter::OnAvailableSkillsChanged);
    // Gives currentFocus a value before any later handler reads it; the view must be initialized
    // by then.
    SetFocusedSkill(blueprintProvider.Get(CombatSkillBlueprint::AutoAttackId));
}

// The badges are renewed on each entry, before the view appears.
Task<> SkillsScreenPresenter::Show() {
    analyticsManager.TrackFunnelEvent("skill_screen_entered");
    view->UpdatePips();
    return view->Show();
}

void SkillsScreenPresenter::SetFocusedSkill(const SkillPtr& skill) {
    currentFocus = skill;
    view->SetFocusedSkill(skill);
    RefreshUpgradeButton(skill->id);
}

// The button is enabled only if the manager names a next level for this skill.
void SkillsScreenPresenter::RefreshUpgradeButton(Id<CombatSkillBlueprint> skillId) {
    if (skillsManager.GetNextAvailableSkillUpgrade(skillId))
        view->EnableUpgradeButton();
    else
        view->DisableUpgradeButton();
}

void SkillsScreenPresenter::OnEquipSkillClicked(const SkillPtr& skill) {
    // The fit is tested against the current active skills before anything is tracked, so a request
    // that no longer fits leaves no funnel event.
    if (!Loadout::SkillEquippable(skillsManager.ActiveSkills(), *skill))
        return;
    analyticsManager.TrackFunnelEvent("skill_equipped");
    Ignore(skillsManager.AddActiveSkill(skill));
}

void SkillsScreenPresenter::OnAvailableSkillsChanged() {
    // Compared by id, so a focused skill whose record was merely replaced keeps the focus.
    if (!Loadout::Contains(skillsManager.AvailableSkills(), *currentFocus))
        SetFocusedSkill(blueprintProvider.Get(CombatSkillBlueprint::AutoAttackId));
}

// Takes the skill by value, because the coroutine must own it while it is suspended.
Task<> SkillsScreenPresenter::UpgradeSkill(SkillPtr skill) {
    const auto next = skillsManager.GetNextAvailableSkillUpgrade(skill->id);
    if (!next)
        co_return;

    // Stays off while the popup is open, so that a second press cannot open another one.
    view->DisableUpgradeButton();
    Id<CombatSkillBlueprint> upgraded;
    try {
        const auto popup = co_await ShowSkillUpgradePopup(popupManager, skillsManager.GetHeroSkill(skill->id),
                                                          blueprintProvider.Get(next->skillId), clientState,
                                                          topCurrencyView, tooltipManager, announcements);
        upgraded = co_await popup->WaitForResult();
    } catch (...) {
        // The focus may have changed during the waits, so the button is set for the current focus
        // and not for the skill that was pressed. Without this step a failure would leave it
        // disabled.
        RefreshUpgradeButton(currentFocus->id);
        throw;
    }

    if (upgraded != 0) {
        // This also sets the upgrade button anew, for the level after the one just bought.
        SetFocusedSkill(blueprintProvider.Get(upgraded));
        // The new level of an active skill never gets the button on which its badge could be cleared.
        pipManager.ClearSkill(upgraded);
        analyticsManager.TrackFunnelEvent("skill_upgraded");
    } else {
        // Closed without an upgrade: the button disabled above gets its proper state back.
        RefreshUpgradeButton(currentFocus->id);
    }
}

} // namespace tolvaris
