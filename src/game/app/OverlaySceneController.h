#pragma once

#include "game/state/Forward.h"
#include "game/ui/navigation/SceneController.h"
#include "net/HubConnectionState.h"

namespace tolvaris {

class AnnouncementView;
class BottomBarPresenter;
class BottomBarView;
class ChatMessagesPresenter;
class ChatMessagesView;
class FTUEManager;
class IFTUEManager;
class Image;
class IPopupManager;
class ITooltipManager;
class ITopCurrencyView;
class Label;
class LevelUpNotifierPresenter;
class LoadingScreenPresenter;
class LoadingScreenView;
class PopupStack;
class TooltipManager;
class TopCurrencyView;

/// The layer above every scene: the loading cover, the popups, the bars and whatever else all scenes share.
class OverlaySceneController final : public SceneController<SceneName::Overlay> {
public:
    /// The overlay, which is loaded, initialised and shown unless that has happened.
    static Task<Ref<OverlaySceneController>> Load(SceneManager* scenes, ISceneNavigation* sceneNavigation);

    void Initialize(ISceneNavigation& navigation);
    /// Once a process. The state needs its wallet, inventory, chat and profile provider.
    void InitializeNewSession(IGameClient& client, ClientState& state, IServerTime& serverTime, IPopupManager& popups,
                              const std::string& clientVersion);
    /// Covers the screen while the server will not let this client play.
    void SetBlocker(bool visible);

    LoadingScreenPresenter& LoadingScreen() const { return *loadingScreen; }
    PopupStack& GetPopupStack() const { return *popupStack; }
    IAnnouncements& Announcements() const;
    IFTUEManager& GetFTUEManager() const;
    ITooltipManager& GetTooltipManager() const;
    /// A second bar, above the popups' dim. It is hidden until a popup shows it.
    ITopCurrencyView& GetTopCurrencyView() const;

    /// From InitializeNewSession on.
    BottomBarPresenter& GetBottomBarPresenter() const { return *bottomBarPresenter; }
    ChatMessagesPresenter& GetChatMessagesPresenter() const { return *chatMessagesPresenter; }
    IPopupManager& GetPopupManager() const { return *popupManager; }

private:
    void OnLateUpdate() override;
    void ShowGameBarsOnlyInGame();
    void StandBannersOnTheScreen();
    void OnConnectionStateChanged(HubConnectionState state);

    Ref<BottomBarView> bottomBarView;
    Ref<LoadingScreenView> loadingScreenView;
    Ref<ChatMessagesView> chatMessagesView;
    Ref<PopupStack> popupStack;
    Ref<TooltipManager> tooltipManager;
    Ref<TopCurrencyView> topCurrencyView;
    Ref<TopCurrencyView> popupCurrencyView;
    Ref<SceneObject> disconnectedIcon;
    /// Where the disconnected icon stands over the World and its map, in the HUD's band along the top, and where it
    /// stands over the other scenes, whose own titles lie under that band.
    Ref<SceneObject> disconnectedOverTheWorld;
    Ref<SceneObject> disconnectedElsewhere;
    Ref<Image> disconnectedBlocker;
    Ref<AnnouncementView> announcementView;
    Ref<Label> watermarkLabel;
    Ref<FTUEManager> ftueManager;
    SCENE_MEMBERS(OverlaySceneController, Component, bottomBarView, loadingScreenView, chatMessagesView, popupStack,
                  tooltipManager, topCurrencyView, popupCurrencyView, disconnectedIcon, disconnectedOverTheWorld,
                  disconnectedElsewhere, disconnectedBlocker, announcementView, watermarkLabel, ftueManager)

    ISceneNavigation* sceneNavigation = nullptr;
    ClientState* clientState = nullptr;
    IPopupManager* popupManager = nullptr;
    Ref<LoadingScreenPresenter> loadingScreen;
    Ref<BottomBarPresenter> bottomBarPresenter;
    Ref<ChatMessagesPresenter> chatMessagesPresenter;
    Ref<LevelUpNotifierPresenter> levelUpNotifier;
    /// Absent until the session has heard the first.
    std::optional<HubConnectionState> connectionState;
};

} // namespace tolvaris
