#pragma once

#include "core/DateTime.h"
#include "core/Task.h"

#include <boost/describe/enum.hpp>

#include <map>
#include <string>

namespace tolvaris {

enum class NotificationPermission { NotRequested, RequestPending, Allowed, Denied };
BOOST_DESCRIBE_ENUM(NotificationPermission, NotRequested, RequestPending, Allowed, Denied)

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;
};

struct LocalNotification {
    std::string channelId;
    std::string smallIcon;
    std::string title;
    std::string text;
    DateTime fireTime;
};

/// The device's notification centre. Here it lives in the process, and logs a notification when it is due.
class LocalNotifications {
public:
    /// What the player will answer when asked.
    explicit LocalNotifications(NotificationPermission answer = NotificationPermission::Allowed) : answer(answer) {}

    void RegisterChannel(NotificationChannel channel);
    NotificationPermission Permission() const { return permission; }
    void RequestPermission() { permission = answer; }

    /// Replaces the notification with this id. A channel that is not registered is an ArgumentError.
    void Schedule(int id, LocalNotification notification);
    void Cancel(int id) { scheduled.erase(id); }
    const std::map<int, LocalNotification>& Scheduled() const { return scheduled; }

private:
    Task<> Deliver();

    NotificationPermission answer;
    NotificationPermission permission = NotificationPermission::NotRequested;
    std::map<std::string, NotificationChannel> channels;
    std::map<int, LocalNotification> scheduled;
    Task<> delivery;
};

} // namespace tolvaris
