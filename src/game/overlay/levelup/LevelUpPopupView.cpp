#include "game/overlay/levelup/LevelUpPopupView.h"

#include "domain/Blueprints.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/skills/SkillIconView.h"

namespace tolvaris {

void LevelUpUnlockItemView::ShowStats() {
    defaultLayout->SetActive(true);
    skillIconView->SetActive(false);
    newText->SetActive(false);
    text->SetText("Improved Stats");
}

void LevelUpUnlockItemView::ShowSkill(const BlueprintPtr<CombatSkillBlueprint>& skill) {
    defaultLayout->SetActive(false);
    skillIconView->SetActive(true);
    skillIconView->SetBlueprint(skill);
    newText->SetActive(true);
    text->SetText(skill->name);
}

void LevelUpPopupView::OnLoaded() {
    subscriptions += closeButton->clicked.ForwardTo(closeButtonClicked);
    for (const Ref<LevelUpUnlockItemView>& item : unlockItems) {
        subscriptions += item->SkillIcon().holdStarted.ForwardTo(skillHoldStarted);
        subscriptions += item->SkillIcon().holdEnded.ForwardTo(skillHoldEnded);
    }
}

void LevelUpPopupView::Initialize(int level, const BlueprintList<CombatSkillBlueprint>& unlockedSkills) {
    levelNumber->SetText(std::to_string(level));
    At(unlockItems, 0)->ShowStats();
    for (std::size_t i = 1; i < unlockItems.size(); ++i) {
        unlockItems[i]->SetActive(i <= unlockedSkills.size());
        if (i <= unlockedSkills.size())
            unlockItems[i]->ShowSkill(unlockedSkills[i - 1]);
    }
}

} // namespace tolvaris
