#pragma once

#include <string_view>

namespace tolvaris {

class JsonValue;

/// Where analytics events go; for the game's thread only. A failed delivery is not reported back.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    /// `data` is an object whose members are the event's fields, in order.
    virtual void SendEvent(std::string_view eventName, const JsonValue& data) = 0;
};

} // namespace tolvaris
