#pragma once

#include "game/startup/device/LocalNotifications.h"

namespace tolvaris {

class INotificationsService {
public:
    virtual ~INotificationsService() = default;

    virtual void CancelNotification(int id) = 0;
    virtual bool HasPermission() const = 0;
    virtual void Initialize() = 0;
    virtual Task<bool> RequestPermission() = 0;
    virtual void SendNotification(const std::string& title, const std::string& message, DateTime timestamp, int id) = 0;
};

/// Schedules on the game's one channel.
class AndroidNotificationsService : public INotificationsService {
public:
    explicit AndroidNotificationsService(LocalNotifications& device) : device(device) {}

    void CancelNotification(int id) override { device.Cancel(id); }
    bool HasPermission() const override { return device.Permission() == NotificationPermission::Allowed; }
    void Initialize() override;
    Task<bool> RequestPermission() override;
    void SendNotification(const std::string& title, const std::string& message, DateTime timestamp, int id) override;

protected:
    LocalNotifications& device;
};

/// The variant for devices of any kind: it names the channel differently, and knows only the answer to its own request.
class UnifiedNotificationsService final : public AndroidNotificationsService {
public:
    using AndroidNotificationsService::AndroidNotificationsService;

    bool HasPermission() const override { return hasPermission; }
    void Initialize() override;
    Task<bool> RequestPermission() override;

private:
    bool hasPermission = false;
};

} // namespace tolvaris
