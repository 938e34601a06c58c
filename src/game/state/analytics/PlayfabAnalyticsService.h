#pragma once

#include "core/Ref.h"
#include "game/state/analytics/IAnalyticsService.h"

#include <string>

namespace tolvaris {

class PlayFabClient;

/// Writes each event to the account service in a request of its own. One that fails is lost without a word.
class PlayfabAnalyticsService final : public IAnalyticsService {
public:
    /// `context` is signed in.
    PlayfabAnalyticsService(Ref<PlayFabClient> context, std::string clientVersionWithMinor)
        : context(std::move(context)), clientVersion(std::move(clientVersionWithMinor)) {}

    void SendEvent(std::string_view eventName, const JsonValue& data) override;

private:
    Ref<PlayFabClient> context;
    std::string clientVersion;
};

} // namespace tolvaris
