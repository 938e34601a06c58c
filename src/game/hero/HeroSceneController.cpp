/*
 * Builds the presenters of the three hero screens once, then brings the scene up on the hero
 * screen each time it is shown. The screen manager holds the presenters and switches between them.
 */
#include "game/hero/HeroSceneController.h"

#include "engine/platform/Platform.h"
#include "game/hero/HeroScreenView.h"
#include "game/hero/skills/SkillsScreenView.h"
#include "game/hero/talents/TalentsScreenView.h"
#include "game/state/analytics/IAnalyticsManager.h"

namespace tolvaris {

void HeroSceneController::Initialize(IGameClient& client, ClientState& clientState, IPopupManager& popupManager,
                                     IItemPreviewManager& itemPreviewManager, ITooltipManager& tooltipManager,
                                     IAnalyticsManager& analytics, ITopCurrencyView& topCurrencyView,
                                     IAnnouncements& announcements) {
    analyticsManager = &analytics;
    heroScreenView->Initialize(clientState);
    heroScreenPresenter =
        MakeRef<HeroScreenPresenter>(heroScreenView, client, clientState, screenManager, itemPreviewManager,
                                     popupManager, analytics, GetPlatform().GetPreferences());
    screenManager.RegisterScreen(heroScreenPresenter);
    screenManager.RegisterScreen(MakeRef<SkillsScreenPresenter>(skillsScreenView, screenManager, tooltipManager,
                                                                clientState, popupManager, analytics, topCurrencyView,
                                                                announcements));
    screenManager.RegisterScreen(MakeRef<TalentsScreenPresenter>(talentsScreenView, screenManager));
    // Possible only after the presenter has been registered above. The returned result is not
    // waited for.
    Ignore(screenManager.ChangeScreen<HeroScreenPresenter>());
    // The scene stays hidden until Show.
    SetActive(false);
}

void HeroSceneController::Show() {
    analyticsManager->TrackFunnelEvent("hero_screen_entered");
    // Returns to the hero screen even if the player left from skills or talents.
    Ignore(screenManager.ChangeScreen<HeroScreenPresenter>());
    heroScreenPresenter->UpdatePips();
    SetActive(true);
}

void HeroSceneController::OnDestroyed() {
    // Assigning an empty manager drops its references to the presenters; the member below holds
    // one more to the hero screen's.
    screenManager = {};
    heroScreenPresenter = nullptr;
}

} // namespace tolvaris
