#pragma once

#include "game/state/analytics/IAnalyticsService.h"

#include <cstdint>
#include <string>

namespace tolvaris {

/// Writes each event to the log and sends nothing.
class NopAnalyticsService final : public IAnalyticsService {
public:
    void SendEvent(std::string_view eventName, const JsonValue& data) override;

    void SetUserId(std::int64_t id) { userId = std::to_string(id); }
    void SetHeroId(std::int64_t id) { heroId = std::to_string(id); }

private:
    std::string userId;
    std::string heroId;
};

} // namespace tolvaris
