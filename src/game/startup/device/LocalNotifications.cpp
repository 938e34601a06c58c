/*
 * Holds registered channels and scheduled notifications, and runs one delivery loop that checks
 * for due entries until none are left.
 */
#include "game/startup/device/LocalNotifications.h"

#include "core/Log.h"
#include "core/Waits.h"

namespace tolvaris {

void LocalNotifications::RegisterChannel(NotificationChannel channel) {
    const std::string id = channel.id;
    channels[id] = std::move(channel);
}

void LocalNotifications::Schedule(int id, LocalNotification notification) {
    if (!channels.contains(notification.channelId))
        throw ArgumentError("The notification channel " + notification.channelId + " is not registered.");
    scheduled[id] = std::move(notification);
    // A running loop picks up the new entry by itself; a second one is not started beside it.
    if (delivery.IsCompleted())
        delivery = Deliver();
}

Task<> LocalNotifications::Deliver() {
    while (!scheduled.empty()) {
        co_await DelayUnscaled(1);
        // Permission is read when an entry falls due, not when it is scheduled. Without it the
        // entry is still removed, just not logged.
        std::erase_if(scheduled, [this](const auto& entry) {
            const LocalNotification& notification = entry.second;
            const bool isDue = notification.fireTime <= UtcNow();
            if (isDue && permission == NotificationPermission::Allowed)
                Log::Info("[Notification] {}: {}", notification.title, notification.text);
            return isDue;
        });
    }
}

} // namespace tolvaris
