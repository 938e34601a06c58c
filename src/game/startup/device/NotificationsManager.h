/*
 * Declares the manager that turns wallet and blueprint data into scheduled reminders. Callers use
 * it through INotificationsManager, and it reaches the device only through INotificationsService.
 */
#pragma once

#include "core/Cancellation.h"
#include "core/DateTime.h"
#include "game/state/Forward.h"
#include "game/state/notifications/INotificationsManager.h"

#include <string_view>

namespace tolvaris {

class INotificationsService;

/// Keeps both reminders scheduled for the times that follow from the present state.
class NotificationsManager final : public INotificationsManager {
public:
    // The ids must differ from each other and stay the same between runs, as cancelling and
    // replacing a reminder both go by id.
    static constexpr int FullEnergyNotificationId = 10001;
    static constexpr int FullyIdledNotificationId = 10002;
    // Also added to the idle reminder's time, so a change here moves that reminder too.
    static constexpr int RefreshFrequencyInSeconds = 300;

    /// The client state needs its wallet.
    NotificationsManager(const ClientState& clientState, INotificationsService& notificationsService,
                         Preferences& preferences, CancellationToken exitToken);

    bool FullEnergyNotificationEnabled() const override;
    void SetFullEnergyNotificationEnabled(bool enabled) override;
    bool FullyIdledNotificationEnabled() const override;
    void SetFullyIdledNotificationEnabled(bool enabled) override;
    bool HasPermission() const override;
    Task<> Initialize() override;
    Task<bool> RequestPermission() override;

private:
    void SetSwitch(std::string_view key, int notificationId, bool enabled);
    void OnEnergyChanged();
    Task<> RunNotificationLoop();
    void RefreshNotifications();
    TimeSpan GetTimeUntilFullEnergy() const;
    TimeSpan GetTimeLeftUntilFullyIdled() const;

    // Held by reference, like the service and the preferences: all three must outlive the manager.
    const ClientState& clientState;
    INotificationsService& notificationsService;
    Preferences& preferences;
    CancellationToken exitToken;
    bool initialized = false;
    // Declared last, so it is destroyed before the members that its handler uses.
    Subscription energySubscription;
};

} // namespace tolvaris
