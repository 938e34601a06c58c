/*
 * Runs the settings popup. The constructor connects the view's clicks and pushes the current
 * values into it; after that each click reads the stored setting, writes the next value and shows
 * it. Turning on a reminder also asks for the notification permission if it is missing. Resetting
 * the position goes through a confirmation, closes the popups and then moves the hero.
 */
#include "game/hub/settings/SettingsPopupPresenter.h"

#include "client/IGameClient.h"
#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/hub/settings/SettingsPopupView.h"
#include "game/state/ClientState.h"
#include "game/state/account/ISession.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/state/notifications/INotificationsManager.h"
#include "game/ui/DisplaySettings.h"
#include "game/ui/navigation/ISceneNavigation.h"
#include "game/ui/popups/ConfirmationPopupPresenter.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {
namespace {

// Steps down from 120 to 60, 30 and 20, then starts over. A rate outside the cycle, such as 90,
// goes to 120.
int NextFps(int fps) {
    switch (fps) {
    case 120: return 60;
    case 60: return 30;
    case 30: return 20;
    default: return 120;
    }
}

} // namespace

SettingsPopupPresenter::SettingsPopupPresenter(IPopupManager& popupManager, Ref<ISettingsPopupView> view,
                                               ClientState& clientState, IGameClient& client,
                                               ISceneNavigation& sceneNavigation,
                                               INotificationsManager& notificationsManager, Platform& platform)
    : PopupPresenterBase(view), popupManager(popupManager), view(view),
      localHeroMovementManager(*clientState.localHeroMovementManager), sceneNavigation(sceneNavigation),
      notificationsManager(notificationsManager), platform(platform) {
    subscriptions += popupManager.outsideClicked.Subscribe(this, &SettingsPopupPresenter::Close);
    subscriptions += view->closeClicked.Subscribe(this, &SettingsPopupPresenter::Close);
    subscriptions += view->fpsClicked.Subscribe(this, &SettingsPopupPresenter::OnFpsClicked);
    subscriptions += view->resolutionClicked.Subscribe(this, &SettingsPopupPresenter::OnResolutionClicked);
    subscriptions += view->fullEnergyClicked.Subscribe(this, &SettingsPopupPresenter::OnFullEnergyClicked);
    subscriptions += view->fullIdleClicked.Subscribe(this, &SettingsPopupPresenter::OnFullIdleClicked);
    subscriptions += view->resetPositionClicked.Subscribe(this, &SettingsPopupPresenter::ResetPosition);

    // The view is told its state rather than reading it, so every value needs this first push as
    // well as the updates in the click handlers.
    view->SetFPS(DisplaySettings::Fps(platform));
    view->SetResolutionScale(DisplaySettings::ResolutionScale(platform));
    view->SetFullEnergyStatus(notificationsManager.FullEnergyNotificationEnabled());
    view->SetFullIdleStatus(notificationsManager.FullyIdledNotificationEnabled());
    view->SetNotificationWarning(!notificationsManager.HasPermission());
    // The config entry is used without a null check, so the blueprints must contain it.
    const auto blueprintVersion = clientState.blueprintProvider->GetConfig("server.blueprint_version")->GetId(0, 0);
    view->SetInfo(client.UserId(), clientState.session->ExternalUserId(), std::to_string(blueprintVersion));
}

void SettingsPopupPresenter::OnFpsClicked() {
    const int fps = NextFps(DisplaySettings::Fps(platform));
    DisplaySettings::SetFps(platform, fps);
    view->SetFPS(fps);
}

void SettingsPopupPresenter::OnResolutionClicked() {
    const int old = DisplaySettings::ResolutionScale(platform);
    // Cycles 1, 2, 3 and back to 1. Any other stored value, such as 0, also goes to 1.
    const int scale = old == 1 || old == 2 ? old + 1 : 1;
    DisplaySettings::SetResolutionScale(platform, scale);
    view->SetResolutionScale(scale);
}

void SettingsPopupPresenter::OnFullEnergyClicked() {
    const bool enabled = !notificationsManager.FullEnergyNotificationEnabled();
    notificationsManager.SetFullEnergyNotificationEnabled(enabled);
    view->SetFullEnergyStatus(enabled);
    // Asked for only when the reminder is switched on. The click does not wait for the answer, and
    // a refusal leaves the reminder enabled, with the warning shown.
    if (enabled)
        Ignore(EnsurePermission());
}

void SettingsPopupPresenter::OnFullIdleClicked() {
    const bool enabled = !notificationsManager.FullyIdledNotificationEnabled();
    notificationsManager.SetFullyIdledNotificationEnabled(enabled);
    view->SetFullIdleStatus(enabled);
    if (enabled)
        Ignore(EnsurePermission());
}

Task<> SettingsPopupPresenter::EnsurePermission() {
    // With the permission already there, no request is made and the warning stays as it is.
    if (notificationsManager.HasPermission())
        co_return;
    const bool isGranted = co_await notificationsManager.RequestPermission();
    // Updates the warning both ways: a grant removes it, a refusal shows it.
    view->SetNotificationWarning(!isGranted);
}

Task<> SettingsPopupPresenter::ResetPosition() {
    const auto question = co_await popupManager.ShowConfirmationPopup(
        "Reset Position?",
        "This will move you to the tutorial island.\nOnly use if you are stuck somewhere. Reset position?", "Yes",
        "No");
    // Any answer but yes ends here, before a popup is popped or the hero is moved.
    if (!co_await question->WaitForResult())
        co_return;
    // This pops the question, which closes the settings in exchange.
    co_await popupManager.Pop();
    // The order matters: the popups close, the world scene is entered, and only then is the hero
    // moved, with a pause ahead of each of the last two steps.
    co_await Delay(0.5);
    sceneNavigation.GoToScene(SceneName::World);
    co_await Delay(0.5);
    localHeroMovementManager.ResetPositionToTutorialIsland();
}

void SettingsPopupPresenter::Close() {
    // The outside click comes from the popup manager and not from this popup, so it may be meant
    // for another one, such as the reset question. Only with the focus does this popup close
    // itself.
    if (HasFocus())
        Ignore(popupManager.Close(this));
}

Task<Ref<SettingsPopupPresenter>> ShowSettingsPopup(IPopupManager& popupManager, ClientState& clientState,
                                                    IGameClient& client, ISceneNavigation& sceneNavigation,
                                                    INotificationsManager& notificationsManager, Platform& platform) {
    // The manager supplies the view, and the callback builds the presenter around it. The
    // presenter keeps references to most of the services passed in, so those must outlive it.
    return popupManager.Show<SettingsPopupView>([&](const auto& view) {
        return MakeRef<SettingsPopupPresenter>(popupManager, view, clientState, client, sceneNavigation,
                                               notificationsManager, platform);
    });
}

} // namespace tolvaris
