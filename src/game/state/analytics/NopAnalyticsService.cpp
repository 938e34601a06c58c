/*
 * Logs each event with the ids last set, which are empty text until then.
 */
#include "game/state/analytics/NopAnalyticsService.h"

#include "core/Log.h"
#include "json/JsonValue.h"

namespace tolvaris {

void NopAnalyticsService::SendEvent(std::string_view eventName, const JsonValue& data) {
    Log::Info("[Event] {} user:{} hero:{} {}", eventName, userId, heroId, data.ToString());
}

} // namespace tolvaris
