#include "game/app/OverlaySceneController.h"

#include "client/IGameClient.h"
#include "core/Enum.h"
#include "core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/chat/ChatMessagesView.h"
#include "game/overlay/AnnouncementView.h"
#include "game/overlay/BottomBarView.h"
#include "game/overlay/TooltipManager.h"
#include "game/overlay/TopCurrencyView.h"
#include "game/overlay/levelup/LevelUpNotifierPresenter.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ui/loading/LoadingScreenView.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/popups/PopupStack.h"

namespace tolvaris {
namespace {

/// The object by which a scene says where the Offline chip stands over it.
constexpr std::string_view offlineChipPlace = "OfflineChipPlace";
/// The object by which a screen says where, between its slots and panels, it leaves room for a banner.
constexpr std::string_view bannerPlace = "BannerPlace";
constexpr std::string_view screenHeader = "Header";
constexpr std::string_view screenTitle = "Title";

} // namespace

BOOST_DESCRIBE_ENUM(HubConnectionState, Disconnected, Connected, Connecting, Reconnecting)

Task<Ref<OverlaySceneController>> OverlaySceneController::Load(SceneManager* scenes,
                                                               ISceneNavigation* sceneNavigation) {
    if (auto* const loaded = dynamic_cast<OverlaySceneController*>(sceneNavigation->CurrentOverlayScene()))
        co_return loaded;
    const auto overlay = co_await SceneLoader::LoadAdditiveAsync<OverlaySceneController>(scenes, sceneNavigation);
    overlay->Initialize(*sceneNavigation);
    sceneNavigation->SetOverlayScene(SceneName::Overlay);
    co_return overlay;
}

void OverlaySceneController::Initialize(ISceneNavigation& navigation) {
    sceneNavigation = &navigation;
    loadingScreen = MakeRef<LoadingScreenPresenter>(loadingScreenView);
    disconnectedIcon->SetActive(false);
}

void OverlaySceneController::InitializeNewSession(IGameClient& client, ClientState& state, IServerTime& serverTime,
                                                  IPopupManager& popups, const std::string& clientVersion) {
    clientState = &state;
    popupManager = &popups;
    bottomBarPresenter = MakeRef<BottomBarPresenter>(bottomBarView, *sceneNavigation, state, *popupStack);
    chatMessagesView->Initialize(*state.heroPublicProfileProvider);
    chatMessagesPresenter = MakeRef<ChatMessagesPresenter>(chatMessagesView, state, serverTime, *sceneNavigation,
                                                           GetPlatform().GetPreferences());
    tooltipManager->Initialize(state);
    levelUpNotifier = MakeRef<LevelUpNotifierPresenter>(state, popups, *sceneNavigation, *ftueManager, *tooltipManager);

    subscriptions += client.connectionStateChanged.Subscribe(this, &OverlaySceneController::OnConnectionStateChanged);
    OnConnectionStateChanged(client.ConnectionState());

    topCurrencyView->Initialize(state, serverTime);
    popupCurrencyView->Initialize(state, serverTime);
    popupCurrencyView->Hide();
    watermarkLabel->SetText(fmt::format("{}\n{}", clientVersion, client.UserId()));
    ftueManager->Initialize(state, popups, *sceneNavigation);
}

void OverlaySceneController::SetBlocker(bool visible) {
    disconnectedBlocker->SetActive(visible);
}

IAnnouncements& OverlaySceneController::Announcements() const {
    return *announcementView;
}

IFTUEManager& OverlaySceneController::GetFTUEManager() const {
    return *ftueManager;
}

ITooltipManager& OverlaySceneController::GetTooltipManager() const {
    return *tooltipManager;
}

ITopCurrencyView& OverlaySceneController::GetTopCurrencyView() const {
    return *popupCurrencyView;
}

void OverlaySceneController::OnLateUpdate() {
    ShowGameBarsOnlyInGame();
    StandBannersOnTheScreen();
    if (!disconnectedIcon->IsActiveSelf() || !disconnectedOverTheWorld || !disconnectedElsewhere)
        return;
    // Until there is a scene to tell, it stands where it does over the World.
    const SceneName scene = sceneNavigation ? sceneNavigation->CurrentScene() : SceneName::World;
    const bool overTheWorld = scene == SceneName::World || scene == SceneName::WorldMap;
    // A screen with buttons where the chip would otherwise stand names a place of its own for it.
    SceneObject* const own = overTheWorld ? nullptr : Scenes().FindObject(offlineChipPlace);
    RectTransform& icon = RectOf(*disconnectedIcon);
    Vec2 anchor, pivot, position;
    if (own) {
        const RectTransform& place = RectOf(*own);
        const Rect shown = RectOf(*own).ScreenRect();
        anchor = Vec2(0);
        pivot = place.Pivot();
        position = glm::mix(shown.min, shown.max, pivot) / Canvas::ScaleFor(GetPlatform().ScreenSize());
    } else {
        const RectTransform& place = RectOf(overTheWorld ? *disconnectedOverTheWorld : *disconnectedElsewhere);
        anchor = place.AnchorMin();
        pivot = place.Pivot();
        position = place.AnchoredPosition();
    }
    if (icon.AnchorMin() == anchor && icon.Pivot() == pivot && icon.AnchoredPosition() == position)
        return;
    icon.SetAnchors(anchor, anchor);
    icon.SetPivot(pivot);
    icon.SetAnchoredPosition(position);
}

// The banners tell of the world: over the screens away from it, whose slots and panels they would cover, and over its
// map, which the player reads in place of it, news waits.
void OverlaySceneController::StandBannersOnTheScreen() {
    using enum SceneName;
    const SceneName scene = sceneNavigation ? sceneNavigation->CurrentScene() : World;
    announcementView->SetWorldInSight(scene != WorldMap);
    const bool onAScreen =
        scene == Inventory || scene == Hero || scene == House || scene == Quests || scene == Shop || scene == Hub;
    std::optional<Rect> room;
    if (onAScreen)
        if (SceneObject* const place = Scenes().FindObject(bannerPlace); place && place->IsActiveInHierarchy())
            room = RectOf(*place).ScreenRect();
    // Looked for only while a banner is up: a screen's title is where one told over a popup stands.
    std::optional<Rect> title;
    if (onAScreen && announcementView->ShownRect()) {
        const std::vector<Ref<SceneObject>> titles = Scenes().FindObjects([](const SceneObject& object) {
            return object.Name() == screenTitle && object.Parent() && object.Parent()->Name() == screenHeader;
        });
        if (!titles.empty())
            title = RectOf(*titles.back()).ScreenRect();
    }
    announcementView->StandOnAScreen(onAScreen, room, title);
    // Over a popup, what the screen shows under the dim, which a warning told over the popup keeps clear of.
    std::vector<Rect> words, panels;
    if (onAScreen && announcementView->ShownRect() && !OpenPopupFaces(popupStack->Object()).empty())
        for (const VisibleWidget& widget : Scenes().System<UiSystem>().VisibleWidgets()) {
            const SceneObject& object = widget.rect.Object();
            if (object.GetScene() == Object().GetScene() || widget.screenRect.IsEmpty())
                continue;
            if (Label* const label = object.GetComponent<Label>(); label && !label->ShownText().empty())
                words.push_back(label->ScreenTextArea());
            else if (const Image* const image = object.GetComponent<Image>();
                     image && image->IsSolid() && image->Alpha() > 0 && image->Blur() <= 0)
                panels.push_back(widget.screenRect);
        }
    announcementView->ReadOnTheScreen(std::move(words), std::move(panels));
}

// The title screen, where the session loads, and the hero screens before it have their own version line and no
// wallet yet to show: the currency bar and the watermark wait for the game's scenes.
void OverlaySceneController::ShowGameBarsOnlyInGame() {
    if (!sceneNavigation)
        return;
    const SceneName scene = sceneNavigation->CurrentScene();
    const bool inGame = scene != SceneName::None && scene != SceneName::Boot && scene != SceneName::Startup &&
                        scene != SceneName::CreateHero && scene != SceneName::SelectHero;
    if (topCurrencyView->Object().IsActiveSelf() != inGame)
        topCurrencyView->Object().SetActive(inGame);
    if (watermarkLabel->Object().IsActiveSelf() != inGame)
        watermarkLabel->Object().SetActive(inGame);
}

void OverlaySceneController::OnConnectionStateChanged(HubConnectionState state) {
    Log::Info("ConnectionStateChanged: {}", EnumName(state));
    if (GetPlatform().ExitToken().IsCancellationRequested())
        return;

    const bool isConnected = state == HubConnectionState::Connected;
    // A session that starts connected has lost nothing.
    const bool isReconnection = isConnected && connectionState && *connectionState != HubConnectionState::Connected;
    connectionState = state;
    disconnectedIcon->SetActive(!isConnected);
    if (!isConnected)
        announcementView->AddAnnouncement(
            {"Connection Lost!", "Reconnecting...", AnnouncementMessageType::QuickWarning, Ease::OutCirc});

    if (IAnalyticsManager* const analytics = clientState->analyticsManager) {
        if (state == HubConnectionState::Reconnecting)
            analytics->TrackDisconnected();
        else if (isReconnection)
            analytics->TrackReconnected();
    }
}

} // namespace tolvaris
