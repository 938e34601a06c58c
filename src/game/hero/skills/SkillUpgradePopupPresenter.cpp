/*
 * Runs the popup that sells the next level of a skill, from the first display to the answer its
 * opener awaits. The view's events lead either to Close, which answers 0, or to PerformUpgrade,
 * which asks the skills manager and answers with the new skill id. Both paths meet in
 * CloseWithUpgrade, where the first answer wins and dismisses the popup.
 */
#include "game/hero/skills/SkillUpgradePopupPresenter.h"

#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "domain/Blueprints.h"
#include "game/hero/skills/SkillUpgradePopupView.h"
#include "game/state/ClientState.h"
#include "game/state/IAnnouncements.h"
#include "game/state/hero/ISkillsManager.h"
#include "game/ui/ITopCurrencyView.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/tooltips/ITooltipManager.h"

namespace tolvaris {

SkillUpgradePopupPresenter::SkillUpgradePopupPresenter(IPopupStack& popupStack, Ref<ISkillUpgradePopupView> view,
                                                       BlueprintPtr<HeroSkillBlueprint> currentHeroSkillBlueprint,
                                                       BlueprintPtr<CombatSkillBlueprint> upgradeCombatSkillBlueprint,
                                                       ClientState& clientState, ITopCurrencyView& topCurrencyView,
                                                       ITooltipManager& tooltipManager, IAnnouncements& announcements)
    : PopupPresenterBase(view), popupStack(popupStack), view(view),
      currentHeroSkillBlueprint(currentHeroSkillBlueprint), clientState(clientState), topCurrencyView(topCurrencyView),
      tooltipManager(tooltipManager), announcements(announcements) {
    view->Initialize(*currentHeroSkillBlueprint, std::move(upgradeCombatSkillBlueprint), clientState);
    // The button starts out disabled when the hero cannot pay; PerformUpgrade repeats the same
    // test after a refusal.
    view->SetUpgradeButtonActive(clientState.CanAffordSkillUpgrade(*currentHeroSkillBlueprint));

    subscriptions += popupStack.outsideClicked.Subscribe(this, &SkillUpgradePopupPresenter::Close);
    subscriptions += view->closeClicked.Subscribe(this, &SkillUpgradePopupPresenter::Close);
    subscriptions += view->costHoldStarted.Subscribe(this, &SkillUpgradePopupPresenter::OnCostHoldStarted);
    subscriptions += view->upgradeClicked.Subscribe(this, &SkillUpgradePopupPresenter::PerformUpgrade);
}

// The currency view appears and disappears together with the popup, so Show and Hide have to stay
// a pair.
Task<> SkillUpgradePopupPresenter::Show() {
    topCurrencyView.Show();
    return PopupPresenterBase::Show();
}

Task<> SkillUpgradePopupPresenter::Hide() {
    topCurrencyView.Hide();
    return PopupPresenterBase::Hide();
}

// Without focus the request is dropped, so an outside click meant for another popup on the stack
// does not close this one. The empty id is the 0 that stands for no upgrade.
void SkillUpgradePopupPresenter::Close() {
    if (HasFocus())
        CloseWithUpgrade({});
}

void SkillUpgradePopupPresenter::CloseWithUpgrade(Id<CombatSkillBlueprint> skillId) {
    // TrySetResult succeeds once, so a second close request neither changes the answer nor
    // dismisses the popup again.
    if (answer.TrySetResult(skillId))
        Ignore(popupStack.Dismiss(this));
}

void SkillUpgradePopupPresenter::OnCostHoldStarted(const EvaluatedItemPtr& item) {
    tooltipManager.ShowItemPreview(item, nullptr);
}

Task<> SkillUpgradePopupPresenter::PerformUpgrade() {
    // Disabled before the wait, so that a second press cannot send another request while the first
    // is pending.
    view->SetUpgradeButtonActive(false);
    // A refusal leaves the popup as it was before the press, so that the player may try again.
    ScopeGuard enable(
        [this] { view->SetUpgradeButtonActive(clientState.CanAffordSkillUpgrade(*currentHeroSkillBlueprint)); });
    // If this throws, the guard still runs and sets the button by what the hero can afford at that
    // moment.
    const auto newSkill = co_await clientState.skillsManager->UpgradeSkill(currentHeroSkillBlueprint->skillId);
    if (newSkill == 0) {
        Log::Warning("Failed");
        announcements.AddAnnouncement({"Upgrade failed", "", AnnouncementMessageType::Warning, Ease::OutBack, true});
        co_return;
    }
    // After a success the popup closes, so the guard must not enable the button again.
    enable.Dismiss();
    CloseWithUpgrade(newSkill);
}

Task<Ref<SkillUpgradePopupPresenter>>
ShowSkillUpgradePopup(IPopupManager& popupManager, BlueprintPtr<HeroSkillBlueprint> currentHeroSkillBlueprint,
                      BlueprintPtr<CombatSkillBlueprint> upgradeCombatSkillBlueprint, ClientState& clientState,
                      ITopCurrencyView& topCurrencyView, ITooltipManager& tooltipManager,
                      IAnnouncements& announcements) {
    // The popup manager also serves as the stack from which the presenter later dismisses itself.
    return popupManager.Show<SkillUpgradePopupView>([&](const auto& view) {
        return MakeRef<SkillUpgradePopupPresenter>(popupManager, view, currentHeroSkillBlueprint,
                                                   upgradeCombatSkillBlueprint, clientState, topCurrencyView,
                                                   tooltipManager, announcements);
    });
}

} // namespace tolvaris
