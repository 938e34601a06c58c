/*
 * Passes notifications to the device's LocalNotifications on a single channel. Initialize
 * registers the channel that every later notification names, so it has to run before the first
 * send. The unified variant reuses the scheduling and the permission request, but remembers the
 * answer instead of asking the device each time.
 */
#include "game/startup/device/NotificationsService.h"

#include "core/Enum.h"
#include "core/Log.h"
#include "core/Waits.h"

namespace tolvaris {
namespace {

constexpr const char* channelId = "quarnell";
constexpr int defaultImportance = 3;

} // namespace

void AndroidNotificationsService::Initialize() {
    device.RegisterChannel({channelId, "Default Channel", "Generic notifications", defaultImportance});
}

Task<bool> AndroidNotificationsService::RequestPermission() {
    Log::Info("Requesting notification permission");
    device.RequestPermission();
    // The request gives no result of its own, so the device's state is looked at once a frame
    // until the player has answered.
    while (device.Permission() == NotificationPermission::RequestPending)
        co_await NextFrame();
    Log::Info("Got notification permission: {}", EnumName(device.Permission()));
    co_return device.Permission() == NotificationPermission::Allowed;
}

void AndroidNotificationsService::SendNotification(const std::string& title, const std::string& message,
                                                   DateTime timestamp, int id) {
    device.Schedule(id, {channelId, "tolvaris_small", title, message, timestamp});
    Log::Info("Scheduled notification {}: {} {} at {}", id, title, message, timestamp.ToString());
}

void UnifiedNotificationsService::Initialize() {
    Log::Info("Init notifications");
    device.RegisterChannel({channelId, "Quarnell", "Quarnell", defaultImportance});
}

Task<bool> UnifiedNotificationsService::RequestPermission() {
    // The qualified name calls the base version; an unqualified call would come back to this
    // override without end.
    hasPermission = co_await AndroidNotificationsService::RequestPermission();
    co_return hasPermission;
}

} // namespace tolvaris
