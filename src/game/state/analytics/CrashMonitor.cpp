/*
 * Watches the log and turns selected entries into `error_occurred` events until a limit is
 * reached. `InitializeSession` builds new `Settings` aside and swaps them in under the mutex;
 * `OnLogMessageReceived` filters and counts under the same mutex, then finishes the report without
 * it. Events leave through the game thread's queue, and the sink they share with the monitor is
 * cleared on destruction, so that late reports are dropped.
 */
#include "game/state/analytics/CrashMonitor.h"

#include "core/Enum.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/Text.h"
#include "domain/Blueprints.h"
#include "domain/items/InventoryItem.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsService.h"
#include "game/state/areas/AreaData.h"
#include "game/state/hero/ISkillsManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "json/JsonValue.h"

#include <boost/regex.hpp>
#include <fmt/format.h>

#include <algorithm>

namespace tolvaris {

// Boost.Describe does not derive this list from the enum, so an enumerator added in the header has
// to be added here too.
BOOST_DESCRIBE_ENUM(LogType, Error, Assert, Warning, Log, Exception)

namespace {

constexpr std::size_t longestStackTrace = 1000;
/// The matcher gives up after a number of steps that grows with the square of the text, so this bounds its time.
constexpr std::size_t longestMatchedText = 2000;

using Filter = std::optional<boost::regex>;

// Both an empty pattern and one that does not compile give no filter, and `ShouldReport` then
// skips that test. A mistake in the configuration so cannot silence the monitor.
Filter ReadFilter(const IBlueprintProvider& provider, std::string_view key) {
    const std::string pattern = provider.GetConfig(key)->GetString(0, "");
    if (pattern.empty())
        return std::nullopt;
    try {
        return boost::regex(pattern);
    } catch (const std::exception& error) {
        Log::Warning("Ignoring the pattern of {}: {}", key, error.what());
        return std::nullopt;
    }
}

/// A search that takes too many steps finds nothing.
bool Matches(const boost::regex& pattern, std::string_view text) {
    const std::string_view searched = FirstCodePoints(text, longestMatchedText);
    try {
        // The flags make a dot stop at a line break, and tie ^ and $ to the ends of the whole text
        // instead of each line.
        return boost::regex_search(searched.begin(), searched.end(), pattern,
                                   boost::match_not_dot_newline | boost::match_single_line);
    } catch (const std::exception&) {
        // For the ignore filter this means that the entry may still be reported, for the include
        // filter that it is not.
        return false;
    }
}

// No level maps to `Assert`, so listing its number in "crash.types" selects nothing.
LogType TypeOf(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return LogType::Warning;
    case LogLevel::Error: return LogType::Error;
    case LogLevel::Exception: return LogType::Exception;
    default: return LogType::Log;
    }
}

std::string FormatPoint(Vec3 at) {
    return fmt::format("({}, {}, {})", FormatFixed(at.x, 2), FormatFixed(at.y, 2), FormatFixed(at.z, 2));
}

void DumpInventory(const InventoryState& inventory, JsonValue& report) {
    std::vector<std::string> ids;
    for (const EvaluatedItemPtr& item : inventory.GetEquippedItems())
        ids.push_back(item->item->id.ToString());
    report.Set("equipment", fmt::format("{}", fmt::join(ids, ",")));
    report.Set("item_count", inventory.ItemCount().Value());
    report.Set("item_capacity", inventory.ItemCapacity().Value());
    report.Set("resource_count", inventory.ResourceItemCount().Value());
    report.Set("resource_capacity", inventory.ResourceItemCapacity().Value());
}

void DumpPlace(const ILocalHeroMovementManager& movement, JsonValue& report) {
    const AreaData* area = movement.CurrentArea();
    const auto& path = movement.CurrentSegments();
    report.Set("zone_id", movement.CurrentZone());
    report.Set("area_id", area ? JsonValue(area->AreaId()) : nullptr);
    // The server's position is taken as the end of the last path segment, which may lie ahead of
    // `local_pos`.
    report.Set("server_pos", path.empty() ? JsonValue() : FormatPoint(ToKorvexVector(path.back().to)));
    report.Set("local_pos", FormatPoint(movement.LocalWorldPosition()));
}

// The stores are tested one by one because they come into being in separate loading steps; an
// error halfway through loading still reports what exists.
void Dump(const ClientState& state, JsonValue& report) {
    if (state.inventoryState)
        DumpInventory(*state.inventoryState, report);
    if (state.skillsManager)
        report.Set("current_skills", fmt::format("{}", fmt::join(state.skillsManager->ActiveSkillIds(), ",")));
    if (state.localHeroMovementManager)
        DumpPlace(*state.localHeroMovementManager, report);
}

} // namespace

/// Never changed once published, so any thread may read it.
struct CrashMonitor::Settings {
    // By the order of the enumerators these are 0 and 4.
    std::vector<std::int64_t> types{static_cast<int>(LogType::Error), static_cast<int>(LogType::Exception)};
    Filter ignoreRegexFilter;
    Filter includeRegexFilter;
    int sessionLimit = 1;
    bool dumpClientState = false;
    std::int64_t heroId = 0;
    /// To be followed on the game's thread only.
    const ClientState* clientState = nullptr;

    bool ShouldReport(std::string_view condition, LogType type) const {
        // The type is tested first, which spares most entries the costly patterns. An entry that
        // matches both patterns is ignored.
        return std::ranges::find(types, static_cast<int>(type)) != types.end() &&
               !(ignoreRegexFilter && Matches(*ignoreRegexFilter, condition)) &&
               (!includeRegexFilter || Matches(*includeRegexFilter, condition));
    }
};

CrashMonitor::CrashMonitor(IAnalyticsService& analyticsService)
    : analyticsService(std::make_shared<IAnalyticsService*>(&analyticsService)),
      mainThread(Scheduler::Current().MainThread()), settings(std::make_shared<Settings>()) {
    // Subscribing comes last, since entries may arrive from other threads as soon as it is done
    // and need the settings and the queue in place.
    logSubscription = Log::Listen(
        [this](const LogEntry& entry) { OnLogMessageReceived(entry.message, entry.stackTrace, TypeOf(entry.level)); });
}

CrashMonitor::~CrashMonitor() {
    // Ends the listening before the sink is cleared. Queued reports read the sink on the game's
    // thread without a lock, so the monitor has to be destroyed there.
    logSubscription.Dispose();
    *analyticsService = nullptr;
}

void CrashMonitor::SetUserId(std::int64_t id) {
    const std::scoped_lock lock(mutex);
    userId = id;
}

// Leaves `currentCount` as it is: with one error already reported, a limit of 3 allows two more.
void CrashMonitor::InitializeSession(const IBlueprintProvider& blueprintProvider, const ClientState& clientState) {
    const auto configured = std::make_shared<Settings>();
    // A configured list replaces the default types as a whole, so an empty one turns reporting
    // off.
    if (const auto types = blueprintProvider.GetConfig("crash.types"); types->id != 0)
        configured->types = types->ids;
    configured->ignoreRegexFilter = ReadFilter(blueprintProvider, "crash.ignore_regex");
    configured->includeRegexFilter = ReadFilter(blueprintProvider, "crash.include_regex");
    configured->sessionLimit = blueprintProvider.GetConfig("crash.limit")->GetValue(0, 1);
    configured->dumpClientState = blueprintProvider.GetConfig("crash.dump_state")->GetValue(0, 0) != 0;
    // Copied so that reports from other threads can name the hero without touching the client
    // state. It stays as it is now until the next call.
    configured->heroId = clientState.CurrentHeroId();
    configured->clientState = &clientState;

    // Locked this late because `ReadFilter` may log a warning, which can come straight back to
    // `OnLogMessageReceived` and its lock on the same mutex.
    const std::scoped_lock lock(mutex);
    settings = configured;
}

void CrashMonitor::OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, LogType type) {
    std::unique_lock lock(mutex);
    // This copy keeps the settings alive after the unlock, even if `InitializeSession` swaps in
    // others meanwhile.
    const std::shared_ptr<const Settings> current = settings;
    if (currentCount >= current->sessionLimit || !current->ShouldReport(condition, type))
        return;
    // Counted under the lock, so that two threads cannot both take the last place. The first
    // report has a `crash_count` of 0 but appears as 1 in the log line below.
    const int earlierReports = currentCount++;
    JsonValue report = JsonValue::Object({{"log_type", EnumName(type)},
                                          {"message", condition},
                                          {"user_id", userId},
                                          {"hero_id", current->heroId},
                                          {"crash_count", earlierReports},
                                          {"stack_trace", FirstCodePoints(stackTrace, longestStackTrace)}});
    // Has to precede the `Log::Info` below, which may re-enter this method. If "crash.types"
    // includes `Log`, that line can be reported as well, and the count already raised brings this
    // to an end at the limit.
    lock.unlock();

    if (current->clientState && mainThread.IsMainThread()) {
        report.Set("last_interactable", current->clientState->lastInteracted.value);
        if (current->dumpClientState)
            Dump(*current->clientState, report);
    }
    Log::Info("[Crash Detected] {}/{} {}", earlierReports + 1, current->sessionLimit, condition);
    // The report is moved into the task and the sink shared with it, so neither depends on the
    // monitor still being there when it runs.
    mainThread.Dispatch([sink = analyticsService, report = std::move(report)] {
        if (*sink)
            (*sink)->SendEvent("error_occurred", report);
    });
}

} // namespace tolvaris
