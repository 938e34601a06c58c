#pragma once

#include "core/Task.h"

namespace tolvaris {

/// The two reminders that the game schedules on the device, and the player's switches for them.
class INotificationsManager {
public:
    virtual ~INotificationsManager() = default;

    virtual bool FullEnergyNotificationEnabled() const = 0;
    virtual void SetFullEnergyNotificationEnabled(bool enabled) = 0;
    virtual bool FullyIdledNotificationEnabled() const = 0;
    virtual void SetFullyIdledNotificationEnabled(bool enabled) = 0;

    virtual bool HasPermission() const = 0;
    /// Asks for the permission; a refusal turns both switches off.
    virtual Task<> Initialize() = 0;
    virtual Task<bool> RequestPermission() = 0;
};

} // namespace tolvaris
