/*
 * Drives the code that talks to the phone: reminders, low-memory signals and the on-screen
 * keyboard. The reminder test edits the game data before entering the world, then feeds wallet
 * updates to managers built over working, refusing and throwing services and reads what the fake
 * device has scheduled. The other test raises platform events and follows their effect through the
 * log and the tracked events.
 */
#include "domain/Blueprints.h"
#include "engine/platform/DeviceBridge.h"
#include "game/startup/device/KeyboardDiagnostics.h"
#include "game/startup/device/NotificationsManager.h"
#include "game/startup/device/NotificationsService.h"
#include "game/state/hero/WalletState.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

// Drops any record with the same key first, so the key stays unique. The new id is the last
// remaining one plus 1000, so the list must hold at least one other record.
void SetConfig(BlueprintCollection& gameData, const std::string& key, int value) {
    std::erase_if(gameData.configs, [&](const auto& config) { return config->key == key; });
    const Id<ConfigBlueprint> id(gameData.configs.back()->id.value + 1000);
    gameData.Add(ConfigBlueprint{{id}, key, {value}});
}

TEST_F(Journey, Reminders) {
    EditGameData([](BlueprintCollection& gameData) {
        SetConfig(gameData, "idle.max_duration", 3600);
        for (auto& currency : gameData.currencies) {
            if (currency->id != CurrencyBlueprint::Energy)
                continue;
            CurrencyBlueprint energy = *currency;
            energy.maxAmount = 100;
            energy.replenishRate = 10 * 60 * 1000;
            currency = std::make_shared<CurrencyBlueprint>(energy);
        }
    });
    EnterWorld();
    LocalNotifications device;
    LocalNotifications refusingDevice(NotificationPermission::Denied);
    AndroidNotificationsService service(device), refusingService(refusingDevice);
    NotificationsManager manager(State(), service, GetPreferences(), {});
    Ignore(manager.Initialize());

    // Rounding absorbs the moments that pass between scheduling and this reading; at() throws if
    // nothing is scheduled under the id.
    const auto minutesUntil = [&](int id) {
        return std::lround((device.Scheduled().at(id).fireTime - Now()).TotalMinutes());
    };
    const DateTime sixMinutesAgo = Now() - TimeSpan::FromMinutes(6);
    State().walletState->UpdateCurrency({CurrencyBlueprint::Energy, 97, sixMinutesAgo});
    EXPECT_FALSE(device.Scheduled().contains(NotificationsManager::FullEnergyNotificationId))
        << "24 minutes are too few";
    State().walletState->UpdateCurrency({CurrencyBlueprint::Energy, 95, sixMinutesAgo});
    // Five missing points at ten minutes each make 50 minutes, less the six already gone.
    EXPECT_EQ(minutesUntil(NotificationsManager::FullEnergyNotificationId), 44);
    EXPECT_EQ(minutesUntil(NotificationsManager::FullyIdledNotificationId), 65);
    manager.SetFullyIdledNotificationEnabled(false);
    // Switching the idle reminder off also withdraws the one already scheduled, which leaves only
    // the energy reminder.
    EXPECT_EQ(device.Scheduled().size(), 1u);

    NotificationsManager refused(State(), refusingService, GetPreferences(), {});
    Ignore(refused.Initialize());
    EXPECT_FALSE(refused.FullEnergyNotificationEnabled());
    EXPECT_TRUE(refusingDevice.Scheduled().empty());

    struct BrokenService final : INotificationsService {
        void CancelNotification(int) override {
            // Counted before the throw, so that a failed attempt shows too.
            ++attempts;
            throw InvalidOperationError("The notification centre is broken.");
        }
        bool HasPermission() const override { return true; }
        void Initialize() override {}
        Task<bool> RequestPermission() override { co_return true; }
        void SendNotification(const std::string&, const std::string&, DateTime, int) override {}
        int attempts = 0;
    } broken;
    ExpectError("The notification centre is broken.");
    NotificationsManager failing(State(), broken, GetPreferences(), {});
    Ignore(failing.Initialize());
    Wait(1);
    EXPECT_EQ(broken.attempts, 1) << "a refresh that fails waits for the next one like any other";

    // The exit ends the loop's wait at once, so it cannot resume in a manager that has gone.
    CancellationSource exit;
    auto closing = std::make_unique<NotificationsManager>(State(), service, GetPreferences(), exit.Token());
    Ignore(closing->Initialize());
    exit.Cancel();
    Wait(0.1);
    closing.reset();
    // Outlasts a whole refresh period, so a loop that had missed the cancellation would wake while
    // the test still runs.
    Wait(NotificationsManager::RefreshFrequencyInSeconds + 1);
    Quit();
}

TEST_F(Journey, LowMemoryAndKeyboard) {
    EditGameData([](BlueprintCollection& gameData) {
        SetConfig(gameData, "memory.free_on_low", 1);
        SetConfig(gameData, "memory.send_diagnostics", 1);
    });
    EnterWorld();
    Platform& platform = GetEngine().GetPlatform();
    // The signals come at about 0, 10 and 31 s: the second falls within 30 s of the first unload
    // and the third after it, so all three are tracked but only two unload.
    for (const double pause : {10, 21, 1}) {
        platform.lowMemory.Raise();
        Wait(pause);
    }
    EXPECT_EQ(Tracked("low_memory"), 3);
    EXPECT_EQ(Logged("Low Memory: UnloadUnusedAssets"), 2) << "at most once in 30 s";

    GetEngine().Scenes().CreateObject("Diagnostics")->AddComponent<KeyboardDiagnostics>();
    // Waiting for this first reading matters: a height set sooner could be logged as a change from
    // -1 instead of from 0.
    WaitForLog("Keyboard size changed: -1 -> 0");
    platform.Bridge().SetKeyboardHeight(300);
    WaitForLog("Keyboard size changed: 0 -> 300");
    // The bridge's height is still 300 here; without an activity the component reads 0.
    platform.Bridge().currentActivity = nullptr;
    WaitForLog("Keyboard size changed: 300 -> 0");
    EXPECT_GT(Logged("[KeyboardDiagKorvex] currentActivity is null"), 0);
}

} // namespace
} // namespace tolvaris
