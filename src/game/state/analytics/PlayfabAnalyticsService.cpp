#include "game/state/analytics/PlayfabAnalyticsService.h"

#include "client/PlayFabClient.h"

namespace tolvaris {

void PlayfabAnalyticsService::SendEvent(std::string_view eventName, const JsonValue& data) {
    // Dropped, not ignored: a logged failure would make the crash monitor send another event.
    (void)context->WriteEvents(JsonValue::Object({{"client_version", clientVersion}}),
                               {{"custom", std::string(eventName), data}});
}

} // namespace tolvaris
