/*
 * Shows the hero's loadout as a wheel, a row of active skills and a row of skills still to be
 * picked. Initialize stores the client state that the refresh methods dereference, so it has to
 * run before Show or UpdatePips. A change of the active skills rebuilds the wheel, both rows and
 * the slice counter, while a change of the available skills touches just their own row. Clicks
 * leave as events, and the choice comes back through SetFocusedSkill.
 */
#include "game/hero/skills/SkillsScreenView.h"

#include "combat/CombatSkill.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/ui/Button.h"
#include "game/art/SliceCounterView.h"
#include "game/hero/skills/SkillInfoView.h"
#include "game/skills/SkillIconView.h"
#include "game/skills/wheel/CombatWheelSkillIconView.h"
#include "game/skills/wheel/WheelView.h"
#include "game/state/ClientState.h"
#include "game/state/badges/IPipManager.h"
#include "game/ui/widgets/PipBadgeView.h"

#include <deque>

namespace tolvaris {

void SkillsScreenView::OnLoaded() {
    subscriptions += backButton->clicked.ForwardTo(backClicked);
    for (const Ref<SkillIconView>& button : activeSkillButtons)
        subscriptions +=
            button->clicked.Subscribe([this](SkillIconView* icon) { selectSkillClicked.Raise(icon->Blueprint()); });
    // These go through a method instead of a plain forward because a click also clears the skill's
    // badge.
    for (const Ref<SkillIconView>& button : availableSkillButtons)
        subscriptions += button->clicked.Subscribe(this, &SkillsScreenView::OnAvailableSkillButtonClicked);
    subscriptions += skillInfoView->equipSkillClicked.ForwardTo(equipSkillClicked);
    subscriptions += skillInfoView->unequipSkillClicked.ForwardTo(unequipSkillClicked);
    subscriptions += skillInfoView->upgradeSkillClicked.ForwardTo(upgradeSkillClicked);
}

void SkillsScreenView::Initialize(ClientState& state, ITooltipManager& tooltipManager) {
    clientState = &state;
    // Show and RefreshWheel pass the focus on, so it needs a value before anyone calls
    // SetFocusedSkill.
    focusedSkill = AutoAttack();
    sliceCounter->UpdateCounter(Loadout::UsedSlices(ActiveSkills()), Loadout::wheelSlices);
    subscriptions += ActiveSkills().collectionChanged.Subscribe(this, &SkillsScreenView::OnActiveSkillsChanged);
    subscriptions += state.skillsManager->AvailableSkills().collectionChanged.Subscribe(
        this, &SkillsScreenView::RefreshAvailableButtons);
    skillInfoView->Initialize(state, tooltipManager);
}

Task<> SkillsScreenView::Show() {
    // Refreshed before the object is activated, so that old content is not shown first.
    OnActiveSkillsChanged();
    // The description's numbers follow the hero's stats.
    skillInfoView->UpdateInfo(focusedSkill);
    SetActive(true);
    return {};
}

Task<> SkillsScreenView::Hide() {
    SetActive(false);
    return {};
}

void SkillsScreenView::DisableUpgradeButton() {
    skillInfoView->DisableUpgradeButton();
}

void SkillsScreenView::EnableUpgradeButton() {
    skillInfoView->EnableUpgradeButton();
}

void SkillsScreenView::SetFocusedSkill(SkillPtr skill) {
    skillInfoView->UpdateInfo(skill);
    wheelView->FocusSkill(skill);
    // Moved from last, because the two calls above still read the pointer.
    focusedSkill = std::move(skill);
}

void SkillsScreenView::UpdatePips() {
    const std::vector<std::int64_t>& unseen = clientState->pipManager->GetSkills();
    // A hidden button may still hold the blueprint of an earlier refresh, so it is skipped. The
    // button's own flag is tested, not the hierarchy's, which lets this work during Show while the
    // screen itself is still inactive.
    for (const Ref<SkillIconView>& button : availableSkillButtons)
        if (button->Object().IsActiveSelf() && button->Blueprint())
            button->PipBadge().SetStatus(std::ranges::find(unseen, button->Blueprint()->id.value) != unseen.end());
}

void SkillsScreenView::OnAvailableSkillButtonClicked(SkillIconView* button) {
    // Kept as a copy, so ClearSkill still gets the clicked skill if a handler of the event gives
    // the button another one.
    const SkillPtr skill = button->Blueprint();
    selectSkillClicked.Raise(skill);
    button->PipBadge().SetStatus(false);
    clientState->pipManager->ClearSkill(skill->id);
}

void SkillsScreenView::OnActiveSkillsChanged() {
    RefreshWheel();
    RefreshActiveButtons();
    RefreshAvailableButtons();
    sliceCounter->UpdateCounter(Loadout::UsedSlices(ActiveSkills()), Loadout::wheelSlices);
}

void SkillsScreenView::RefreshActiveButtons() {
    std::vector<SkillPtr> loadout = ActiveSkills().Items();
    // The auto attack follows the loadout: with three active skills it takes button 3 and the
    // buttons after it are hidden. Entries beyond the number of buttons are not shown.
    loadout.push_back(AutoAttack());
    for (std::size_t i = 0; i < activeSkillButtons.size(); ++i) {
        activeSkillButtons[i]->SetActive(i < loadout.size());
        if (i < loadout.size())
            activeSkillButtons[i]->SetBlueprint(loadout[i]);
    }
}

void SkillsScreenView::RefreshAvailableButtons() {
    // A copy of the list, so the filter below leaves the manager's own collection alone.
    std::vector<SkillPtr> skills = clientState->skillsManager->AvailableSkills().Items();
    std::erase_if(skills, [this](const SkillPtr& skill) {
        return skill->id == CombatSkillBlueprint::AutoAttackId || Loadout::Contains(ActiveSkills(), *skill);
    });

    bool isAnyShown = false;
    for (std::size_t i = 0; i < availableSkillButtons.size(); ++i) {
        SkillIconView& button = *availableSkillButtons[i];
        if (i < skills.size())
            button.SetBlueprint(skills[i]);
        // Visibility is asked after the blueprint is set, and not at all for buttons past the end,
        // which keep an old one. A skill that is not visible leaves its button hidden; the next
        // skill does not move up.
        const bool isShown = i < skills.size() && button.VisibleInMenu();
        button.SetActive(isShown);
        isAnyShown |= isShown;
    }
    noSkillsHint->SetActive(!isAnyShown);
    // Comes last because it reads the active flags and blueprints set in the loop.
    UpdatePips();
}

void SkillsScreenView::RefreshWheel() {
    // Slices point at these skills. A deque keeps its elements in place on push_back, where a
    // vector could move them and leave the earlier pointers dangling.
    std::deque<CombatSkill> skills;
    std::vector<CombatWheelSlice> slices;
    const auto append = [&](Id<CombatSkillBlueprint> id, int count) {
        auto config =
            std::make_shared<CombatSkillConfig>(CombatSkillConfig::Create(*clientState->blueprintProvider, id));
        skills.push_back(CombatSkill::CreateFromConfig(std::move(config)));
        // The cap applies to a single skill, and a count of zero or less adds no slice. Ids follow
        // the position: a first skill with two slices gets 0 and 1, and the next one starts at 2.
        for (int i = 0; i < std::min(count, Loadout::wheelSlices); ++i)
            slices.push_back({.id = static_cast<int>(slices.size()), .skill = &skills.back()});
    };
    for (const SkillPtr& skill : ActiveSkills())
        append(skill->id, skill->sliceCount);
    // The auto attack fills what is left: after skills of 2 and 3 slices it gets wheelSlices - 5.
    // On a full wheel it gets none.
    append(CombatSkillBlueprint::AutoAttackId, Loadout::wheelSlices - static_cast<int>(slices.size()));

    // Dropped before the wheel is filled again; otherwise handlers would add up on any icon that
    // the wheel keeps, and one click would be raised several times.
    wheelSubscriptions.Clear();
    wheelView->Initialize(slices);
    wheelView->FocusSkill(focusedSkill);
    for (const auto& icon : wheelView->SkillIcons())
        wheelSubscriptions +=
            icon->GetButton().clicked.Subscribe([this, skill = icon->Blueprint()] { selectSkillClicked.Raise(skill); });
}

const ISkillsManager::SkillList& SkillsScreenView::ActiveSkills() const {
    return clientState->skillsManager->ActiveSkills();
}

SkillPtr SkillsScreenView::AutoAttack() const {
    return clientState->blueprintProvider->Get(CombatSkillBlueprint::AutoAttackId);
}

} // namespace tolvaris
