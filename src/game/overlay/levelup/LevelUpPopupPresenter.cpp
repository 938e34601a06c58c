/*
 * Builds the popup for one level: the constructor gathers the skills unlocked, fills the view,
 * reports the level and badges the skills, then listens for the close button and for holds on a
 * skill. Making a presenter therefore has effects beyond the screen, and a second one for the same
 * level would report it again.
 */
#include "game/overlay/levelup/LevelUpPopupPresenter.h"

#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/overlay/levelup/LevelUpPopupView.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/badges/IPipManager.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/tooltips/ITooltipManager.h"
#include "protocol/records/HeroDtos.h"

namespace tolvaris {

LevelUpPopupPresenter::LevelUpPopupPresenter(IPopupStack& popupStack, Ref<ILevelUpPopupView> view, int level,
                                             ClientState& clientState, ITooltipManager& tooltipManager)
    : ClosablePopupPresenter(popupStack, view), tooltipManager(tooltipManager) {
    const IBlueprintProvider& provider = *clientState.blueprintProvider;
    std::vector<LevelUpUnlock> unlocks;
    // Only an exact match counts, so a popup for level 5 leaves out what level 4 brought. An entry
    // whose skill level is 2 or more is marked as an upgrade.
    for (const auto& heroSkill : provider.GetHeroSkills(clientState.currentHero->heroClass))
        if (heroSkill->unlockLevel == level)
            unlocks.push_back({provider.Get(heroSkill->skillId), heroSkill->level > 1});

    view->Initialize(level, unlocks);
    clientState.analyticsManager->TrackHeroLevelUp(level);
    for (const LevelUpUnlock& unlock : unlocks)
        clientState.pipManager->AddSkill(unlock.skill->id);

    subscriptions += view->closeButtonClicked.Subscribe(this, &LevelUpPopupPresenter::Close);
    subscriptions += view->skillHoldStarted.Subscribe(this, &LevelUpPopupPresenter::OnSkillHoldStarted);
}

void LevelUpPopupPresenter::OnSkillHoldStarted(const BlueprintPtr<CombatSkillBlueprint>& skill) {
    tooltipManager.ShowSkillInfo(skill, nullptr);
}

Task<Ref<LevelUpPopupPresenter>> ShowLevelUpPopup(IPopupManager& popupManager, int level, ClientState& clientState,
                                                  ITooltipManager& tooltipManager) {
    return popupManager.Show<LevelUpPopupView>([&](const auto& view) {
        // The manager also serves as the popup stack that the presenter is given.
        return MakeRef<LevelUpPopupPresenter>(popupManager, view, level, clientState, tooltipManager);
    });
}

} // namespace tolvaris
