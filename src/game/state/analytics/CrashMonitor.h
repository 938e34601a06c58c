#pragma once

#include "core/MainThreadQueue.h"
#include "core/Subscription.h"
#include "game/state/Forward.h"

#include <mutex>
#include <string>

namespace tolvaris {

class JsonValue;

/// The numbers are those of the "crash.types" configuration.
enum class LogType { Error, Assert, Warning, Log, Exception };

/// Turns errors in the log, from any thread, into a limited number of "error_occurred" analytics events.
/// A report from another thread leaves out the client state, and reaches the sink in the next frame.
class CrashMonitor {
public:
    /// Listens to the log from now on; until `InitializeSession`, for one error or exception.
    explicit CrashMonitor(IAnalyticsService& analyticsService);
    ~CrashMonitor();

    void SetUserId(std::int64_t id);
    /// Reads the "crash.*" configuration. A pattern that does not compile is logged and left out.
    void InitializeSession(const IBlueprintProvider& blueprintProvider, const ClientState& clientState);

private:
    struct Settings;

    void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, LogType type);

    /// Shared with the reports still on their way to the game's thread, which so learn that the monitor is gone.
    std::shared_ptr<IAnalyticsService*> analyticsService;
    MainThreadQueue mainThread;

    std::mutex mutex;
    std::shared_ptr<const Settings> settings;
    std::int64_t userId = 0;
    int currentCount = 0;

    Subscription logSubscription;
};

} // namespace tolvaris
