/*
 * Shows one skill and raises equip, unequip and upgrade events that carry it. Changes to the
 * active or available skills run UpdateInfo again for the same skill, so the buttons keep up with
 * the loadout.
 */
#include "game/hero/skills/SkillInfoView.h"

#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/stats/StatsCalculator.h"
#include "engine/ui/Button.h"
#include "game/skills/SkillDescriptionView.h"
#include "game/state/ClientState.h"

namespace tolvaris {

void SkillInfoView::OnLoaded() {
    subscriptions += equipButton->clicked.Subscribe([this] { equipSkillClicked.Raise(currentSkill); });
    subscriptions += unequipButton->clicked.Subscribe([this] { unequipSkillClicked.Raise(currentSkill); });
    subscriptions += upgradeButton->clicked.Subscribe([this] { upgradeSkillClicked.Raise(currentSkill); });
}

void SkillInfoView::Initialize(ClientState& clientState, ITooltipManager& tooltipManager) {
    const ISkillsManager& skills = *clientState.skillsManager;
    // Must be set before the UpdateInfo call below, which reads the list through this pointer.
    activeSkills = &skills.ActiveSkills();
    descriptionView->Initialize(*clientState.blueprintProvider, &tooltipManager, *clientState.statsCalculator,
                                clientState);
    subscriptions += skills.ActiveSkills().collectionChanged.Subscribe(this, &SkillInfoView::OnCollectionChanged);
    subscriptions += skills.AvailableSkills().collectionChanged.Subscribe(this, &SkillInfoView::OnCollectionChanged);
    UpdateInfo(clientState.blueprintProvider->Get(CombatSkillBlueprint::AutoAttackId));
}

// The flags are worked out first because the move empties the parameter.
void SkillInfoView::UpdateInfo(SkillPtr skill) {
    const bool isAutoAttack = skill->id == CombatSkillBlueprint::AutoAttackId;
    const bool equipped = Loadout::Contains(*activeSkills, *skill);
    const bool equippable = Loadout::SkillEquippable(*activeSkills, *skill);

    currentSkill = std::move(skill);
    descriptionView->UpdateInfo(currentSkill);
    // An equipped skill needs its own test, since SkillEquippable would count its slices twice: a
    // lone active skill of 5 slices gives 5 + 5 > 8.
    descriptionView->SetEquippable(isAutoAttack || equipped || equippable);
    unequipButton->SetActive(equipped && !isAutoAttack);
    equipButton->SetActive(!equipped && !isAutoAttack);
    // A skill that does not fit keeps its equip button visible but not pressable.
    equipButton->SetInteractable(equippable);
}

void SkillInfoView::EnableUpgradeButton() {
    upgradeButton->SetActive(true);
}

void SkillInfoView::DisableUpgradeButton() {
    upgradeButton->SetActive(false);
}

} // namespace tolvaris
