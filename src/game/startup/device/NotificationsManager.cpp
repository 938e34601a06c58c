/*
 * Keeps two local reminders, for full energy and for a full idle inventory, scheduled while the
 * game runs. Initialize sets up the service, asks for permission and starts a loop that
 * reschedules both reminders at a fixed interval; a change in energy or a switch turned on does
 * the same at once. Each refresh cancels a reminder before it decides whether to send it again
 * under the same id, so the last refresh before the game stops settles what the player gets. The
 * switches live in the preferences, where a missing value counts as on.
 */
#include "game/startup/device/NotificationsManager.h"

#include "core/Errors.h"
#include "core/Log.h"
#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Preferences.h"
#include "game/startup/device/NotificationsService.h"
#include "game/state/ClientState.h"
#include "game/state/hero/WalletState.h"

namespace tolvaris {
namespace {

constexpr std::string_view fullEnergyKey = "FullEnergyNotificationEnabled";
constexpr std::string_view fullyIdledKey = "FullyIdledNotificationEnabled";
constexpr const char* title = "Project Tolvaris";
/// A shorter wait for energy is not worth a reminder.
constexpr TimeSpan shortestEnergyWait{30 * TimeSpan::ticksPerMinute};

} // namespace

NotificationsManager::NotificationsManager(const ClientState& clientState, INotificationsService& notificationsService,
                                           Preferences& preferences, CancellationToken exitToken)
    : clientState(clientState), notificationsService(notificationsService), preferences(preferences),
      exitToken(std::move(exitToken)) {
    // A change that arrives before Initialize has finished is dropped by OnEnergyChanged; the
    // loop's first refresh reads the amount afresh.
    energySubscription = clientState.walletState->Get(CurrencyBlueprint::Energy)
                             .amount.Subscribe(this, &NotificationsManager::OnEnergyChanged);
}

bool NotificationsManager::FullEnergyNotificationEnabled() const {
    return preferences.GetInt(fullEnergyKey, 1) == 1;
}

void NotificationsManager::SetFullEnergyNotificationEnabled(bool enabled) {
    SetSwitch(fullEnergyKey, FullEnergyNotificationId, enabled);
}

bool NotificationsManager::FullyIdledNotificationEnabled() const {
    return preferences.GetInt(fullyIdledKey, 1) == 1;
}

void NotificationsManager::SetFullyIdledNotificationEnabled(bool enabled) {
    SetSwitch(fullyIdledKey, FullyIdledNotificationId, enabled);
}

// Turning a switch on refreshes both reminders, since their times must be worked out from the
// present state. Turning it off cancels just the one named by notificationId. The preference is
// stored first because RefreshNotifications reads it back.
void NotificationsManager::SetSwitch(std::string_view key, int notificationId, bool enabled) {
    preferences.SetInt(key, enabled ? 1 : 0);
    if (enabled)
        RefreshNotifications();
    else
        notificationsService.CancelNotification(notificationId);
}

bool NotificationsManager::HasPermission() const {
    return notificationsService.HasPermission();
}

Task<bool> NotificationsManager::RequestPermission() {
    return notificationsService.RequestPermission();
}

Task<> NotificationsManager::Initialize() {
    notificationsService.Initialize();
    // A refused permission is stored as both switches off, so the refreshes that follow only
    // cancel.
    if (!co_await RequestPermission()) {
        SetFullEnergyNotificationEnabled(false);
        SetFullyIdledNotificationEnabled(false);
    }
    initialized = true;
    // Not awaited, so Initialize completes while the loop goes on until exit.
    Ignore(RunNotificationLoop());
}

void NotificationsManager::OnEnergyChanged() {
    if (initialized)
        RefreshNotifications();
}

Task<> NotificationsManager::RunNotificationLoop() {
    while (!exitToken.IsCancellationRequested()) {
        // A failed refresh is logged and tried again after the next delay, rather than ending the
        // loop.
        try {
            RefreshNotifications();
        } catch (...) {
            Log::Exception();
        }
        try {
            co_await DelayUnscaled(RefreshFrequencyInSeconds, exitToken);
        } catch (const OperationCanceledError&) {
            co_return;
        }
    }
}

void NotificationsManager::RefreshNotifications() {
    notificationsService.CancelNotification(FullEnergyNotificationId);
    // A wait of exactly 30 minutes sends nothing, and neither does the zero that stands for energy
    // already full or never refilling.
    if (FullEnergyNotificationEnabled())
        if (const TimeSpan wait = GetTimeUntilFullEnergy(); wait > shortestEnergyWait)
            notificationsService.SendNotification(title, "You have full energy!", UtcNow() + wait,
                                                  FullEnergyNotificationId);

    notificationsService.CancelNotification(FullyIdledNotificationId);
    if (FullyIdledNotificationEnabled())
        notificationsService.SendNotification(title, "Your idle inventory is full!",
                                              UtcNow() + GetTimeLeftUntilFullyIdled(), FullyIdledNotificationId);
}

TimeSpan NotificationsManager::GetTimeUntilFullEnergy() const {
    const WalletState::Entry& entry = clientState.walletState->Get(CurrencyBlueprint::Energy);
    const auto energy = clientState.blueprintProvider->Get(CurrencyBlueprint::Energy);
    if (energy->replenishRate == 0)
        return {};
    const WalletCurrencyState state{.amount = entry.amount.Value(), .timestamp = entry.timestamp.Value()};
    // The stored amount dates from its timestamp, so the energy gained since then is worked out
    // here first.
    const auto [amount, secondsToNext] =
        state.EvaluateAmountAndTimeLeftToTick(UtcNow(), energy->replenishRate, energy->maxAmount);
    if (amount >= energy->maxAmount)
        return {};
    // The next unit comes after secondsToNext, and each one after it takes a full replenishRate,
    // in milliseconds. With 40 of 100 energy, 20 seconds to the next unit and a rate of 60000,
    // that is 20 + 60 * 59 = 3560 seconds.
    const double unitsAfterNext = static_cast<double>(energy->maxAmount) - amount - 1;
    return TimeSpan::FromSeconds(secondsToNext + energy->replenishRate / 1000.0 * unitsAfterNext);
}

TimeSpan NotificationsManager::GetTimeLeftUntilFullyIdled() const {
    const double longestIdle = clientState.blueprintProvider->GetConfig("idle.max_duration")->GetValue(0, 0);
    // The added interval makes up for the time since the last refresh. If the game stops 200
    // seconds after one, the reminder comes 100 seconds after the longest idle time has passed,
    // not 200 seconds before.
    return TimeSpan::FromSeconds(longestIdle + RefreshFrequencyInSeconds);
}

} // namespace tolvaris
