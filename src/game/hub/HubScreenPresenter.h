#pragma once

#include "core/Event.h"
#include "game/state/Forward.h"
#include "game/ui/navigation/ScreenManager.h"

#include <string>

namespace tolvaris {

class INotificationsManager;
class IPopupManager;
class ISceneNavigation;
class Platform;
struct HubServices;

/// The quest that rewards following the link to the community.
inline constexpr Id<QuestBlueprint> discordRewardQuest{139};

class IHubScreenView : public virtual IScreenView {
public:
    Event<> backClicked;
    Event<> eventClicked;
    Event<> questsClicked;
    Event<> newsClicked;
    Event<> leaderboardsClicked;
    Event<> settingsClicked;
    Event<> arenaClicked;

    virtual void SetDiscordRewardActive(bool active) = 0;
};

/// The hub's menu. Events and news lead nowhere yet, and the arena's button opens the Discord link.
class HubScreenPresenter final : public IScreenPresenter {
public:
    /// `defaultDiscordUrl` serves when the game data has no link.
    HubScreenPresenter(Ref<IHubScreenView> view, ScreenManager& screenManager, const HubServices& services,
                       INotificationsManager& notificationsManager, Platform& platform, std::string defaultDiscordUrl);

    Task<> Show() override { return view->Show(); }
    Task<> Hide() override { return view->Hide(); }

private:
    void OnSettingsClicked();
    void OnArenaClicked();
    Task<> TryClaimDiscordReward();

    Ref<IHubScreenView> view;
    IPopupManager& popupManager;
    ClientState& clientState;
    IGameClient& client;
    ISceneNavigation& sceneNavigation;
    INotificationsManager& notificationsManager;
    Platform& platform;
    std::string defaultDiscordUrl;
    bool isClaiming = false;
    Subscriptions subscriptions;
};

} // namespace tolvaris
