#pragma once

#include "game/hub/HubServices.h"
#include "game/ui/navigation/SceneController.h"
#include "game/ui/navigation/ScreenManager.h"

namespace tolvaris {

class ArenaScreenView;
class HubScreenView;
class INotificationsManager;
class LeaderboardScreenView;
class QuestsScreenView;

/// The hub's menu, the leaderboards, the quest log and the arena. Each visit opens on the menu.
class HubSceneController final : public SceneController<SceneName::Hub> {
public:
    void Initialize(const HubServices& services, INotificationsManager& notificationsManager);

    /// Also lifts the loading cover, which a fight in the arena leaves up.
    void Show() override;
    void Hide() override;

    /// The only way to the arena, which no control opens.
    ScreenManager& Screens() { return screenManager; }

private:
    void OnDestroyed() override { screenManager = {}; }

    Ref<HubScreenView> hubScreenView;
    Ref<LeaderboardScreenView> leaderboardScreenView;
    Ref<QuestsScreenView> questScreenView;
    Ref<ArenaScreenView> arenaScreenView;
    std::string defaultDiscordUrl;
    SCENE_MEMBERS(HubSceneController, Component, hubScreenView, leaderboardScreenView, questScreenView, arenaScreenView,
                  defaultDiscordUrl)

    LoadingScreenPresenter* loadingScreenPresenter = nullptr;
    ScreenManager screenManager;
};

} // namespace tolvaris
