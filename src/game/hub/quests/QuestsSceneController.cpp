/*
 * Sets up the quest scene: it registers the log and its two placeholder screens, opens the log,
 * and turns the log's back request into a scene change. It keeps track of the last world scene
 * loaded so that back can return there.
 */
#include "game/hub/quests/QuestsSceneController.h"

#include "game/hub/quests/PlaceholderScreens.h"
#include "game/hub/quests/QuestsScreenView.h"

namespace tolvaris {

void QuestsSceneController::Initialize(ISceneNavigation& sceneNavigation, const ClientState& clientState) {
    SetActive(false);
    questScreenPresenter = MakeRef<QuestScreenPresenter>(questScreenView, clientState);
    screenManager.RegisterScreen(questScreenPresenter);
    screenManager.RegisterScreen(MakeRef<CampaignScreenPresenter>(campaignScreenView, screenManager));
    screenManager.RegisterScreen(MakeRef<ReputationScreenPresenter>(reputationScreenView, screenManager));
    Ignore(screenManager.ChangeScreen<QuestScreenPresenter>());

    subscriptions += sceneNavigation.sceneLoaded.Subscribe([this](SceneName scene) {
        // Other scenes leave the value alone. After WorldMap and then Quests have loaded, back
        // still goes to WorldMap.
        if (scene == SceneName::World || scene == SceneName::WorldMap)
            previousScene = scene;
    });
    subscriptions += questScreenPresenter->backRequested.Subscribe(
        [this, &sceneNavigation] { sceneNavigation.GoToScene(previousScene); });
}

void QuestsSceneController::Hide() {
    // The details do not follow progress, so they would be out of date at the next visit.
    if (questScreenPresenter)
        questScreenPresenter->HideQuest();
    SceneController::Hide();
}

void QuestsSceneController::OnDestroyed() {
    // Both the manager and the member hold a reference to the log's presenter, so both are let go.
    screenManager = {};
    questScreenPresenter = nullptr;
}

} // namespace tolvaris
