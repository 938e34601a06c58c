/*
 * Fills the level-up popup's rows and passes close clicks and skill icon holds on to the view's
 * events.
 */
#include "game/overlay/levelup/LevelUpPopupView.h"

#include "domain/Blueprints.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/skills/SkillIconView.h"

namespace tolvaris {

void LevelUpUnlockItemView::ShowStats() {
    // Only the two layouts swap here; the row's own active flag is left to the caller. `ShowSkill`
    // flips the same three switches the other way, so one row can be reused for either kind.
    defaultLayout->SetActive(true);
    skillIconView->SetActive(false);
    newText->SetActive(false);
    text->SetText("Improved Stats");
}

void LevelUpUnlockItemView::ShowSkill(const LevelUpUnlock& unlock) {
    defaultLayout->SetActive(false);
    skillIconView->SetActive(true);
    skillIconView->SetBlueprint(unlock.skill);
    newText->SetActive(true);
    newLabel->SetText(unlock.isUpgrade ? "UPGRADE" : "NEW");
    text->SetText(unlock.skill->name);
}

void LevelUpPopupView::OnLoaded() {
    subscriptions += closeButton->clicked.ForwardTo(closeButtonClicked);
    for (const Ref<LevelUpUnlockItemView>& item : unlockItems) {
        subscriptions += item->SkillIcon().holdStarted.ForwardTo(skillHoldStarted);
        subscriptions += item->SkillIcon().holdEnded.ForwardTo(skillHoldEnded);
    }
}

void LevelUpPopupView::Initialize(int level, const std::vector<LevelUpUnlock>& unlocks) {
    levelNumber->SetText(std::to_string(level));
    At(unlockItems, 0)->ShowStats();
    // Row 0 is taken by the stats, so row `i` shows `unlocks[i - 1]`. With five rows and two
    // unlocks, rows 1 and 2 are filled and rows 3 and 4 hidden.
    for (std::size_t i = 1; i < unlockItems.size(); ++i) {
        unlockItems[i]->SetActive(i <= unlocks.size());
        if (i <= unlocks.size())
            unlockItems[i]->ShowSkill(unlocks[i - 1]);
    }
}

} // namespace tolvaris
