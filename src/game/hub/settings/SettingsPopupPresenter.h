/*
 * Declares the settings popup's view interface, its presenter and the function that opens the two
 * together. The view only reports clicks and shows what it is told; the presenter reads and
 * changes the settings.
 */
#pragma once

#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

#include <string>

namespace tolvaris {

class INotificationsManager;
class IPopupManager;
class ISceneNavigation;
class Platform;

class ISettingsPopupView : public virtual IPopupView {
public:
    Event<> fpsClicked;
    Event<> resetPositionClicked;
    Event<> closeClicked;
    Event<> resolutionClicked;
    Event<> fullEnergyClicked;
    Event<> fullIdleClicked;

    // The presenter's clicks produce 1, 2 or 3, but the first value is whatever is stored.
    virtual void SetResolutionScale(int scale) = 0;
    virtual void SetFPS(int fps) = 0;
    // The presenter passes the blueprint version, written as a decimal number, for blueprintHash.
    virtual void SetInfo(std::int64_t userId, const std::string& externalUserId, const std::string& blueprintHash) = 0;
    virtual void SetFullIdleStatus(bool status) = 0;
    virtual void SetFullEnergyStatus(bool status) = 0;
    // True while the app lacks the notification permission, whether or not a reminder is on.
    virtual void SetNotificationWarning(bool showWarning) = 0;
};

/// Frame rate, resolution, reminders, and the way out for a hero who is stuck.
class SettingsPopupPresenter final : public PopupPresenterBase {
public:
    SettingsPopupPresenter(IPopupManager& popupManager, Ref<ISettingsPopupView> view, ClientState& clientState,
                           IGameClient& client, ISceneNavigation& sceneNavigation,
                           INotificationsManager& notificationsManager, Platform& platform);

private:
    void OnFpsClicked();
    void OnResolutionClicked();
    void OnFullEnergyClicked();
    void OnFullIdleClicked();
    // Shared by both reminders, as one permission covers them.
    Task<> EnsurePermission();
    Task<> ResetPosition();
    void Close();

    // The references are not owned and must stay valid as long as the presenter, including while a
    // reset is waiting for its answer.
    IPopupManager& popupManager;
    Ref<ISettingsPopupView> view;
    ILocalHeroMovementManager& localHeroMovementManager;
    ISceneNavigation& sceneNavigation;
    INotificationsManager& notificationsManager;
    Platform& platform;
};

// The task yields the presenter, so a caller can wait for the popup to open and then hold on to
// it.
Task<Ref<SettingsPopupPresenter>> ShowSettingsPopup(IPopupManager& popupManager, ClientState& clientState,
                                                    IGameClient& client, ISceneNavigation& sceneNavigation,
                                                    INotificationsManager& notificationsManager, Platform& platform);

} // namespace tolvaris
