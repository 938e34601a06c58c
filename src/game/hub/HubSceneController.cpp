/*
 * Builds the presenters of the hub's screens from the scene's views and registers them with the
 * screen manager. Initialize has to run before Show, which uses the loading presenter stored
 * there.
 */
#include "game/hub/HubSceneController.h"

#include "game/hub/HubScreenView.h"
#include "game/hub/leaderboards/ArenaScreenView.h"
#include "game/hub/leaderboards/LeaderboardScreenView.h"
#include "game/hub/quests/QuestsScreenView.h"
#include "game/ui/loading/LoadingScreenPresenter.h"

namespace tolvaris {

void HubSceneController::Initialize(const HubServices& services, INotificationsManager& notificationsManager) {
    loadingScreenPresenter = &services.loadingScreenPresenter;
    // The scene stays hidden until Show is called.
    SetActive(false);

    // Held in a local because it is needed twice, for its back event and for the registration.
    const auto questLog = MakeRef<QuestScreenPresenter>(questScreenView, services.clientState);
    subscriptions += screenManager.ChangeScreenOn<HubScreenPresenter>(questLog->backRequested);
    screenManager.RegisterScreen(MakeRef<HubScreenPresenter>(hubScreenView, screenManager, services,
                                                             notificationsManager, GetPlatform(), defaultDiscordUrl));
    screenManager.RegisterScreen(MakeRef<LeaderboardScreenPresenter>(leaderboardScreenView, screenManager, services));
    screenManager.RegisterScreen(questLog);
    screenManager.RegisterScreen(MakeRef<ArenaScreenPresenter>(arenaScreenView, screenManager, services));
    // The first change of screen waits until the screens are registered.
    Ignore(screenManager.ChangeScreen<HubScreenPresenter>());
}

void HubSceneController::Show() {
    Ignore(loadingScreenPresenter->Hide());
    SetActive(true);
}

void HubSceneController::Hide() {
    // Resets the screen on the way out, so Show need not choose one.
    Ignore(screenManager.ChangeScreen<HubScreenPresenter>());
    SetActive(false);
}

} // namespace tolvaris
