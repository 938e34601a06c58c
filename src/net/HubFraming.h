#pragma once

#include "net/Http.h"

#include <functional>

namespace tolvaris {

/// Ends every hub message, in both directions.
inline constexpr char hubSeparator = '\x1E';

enum class HubMessageType { Invocation = 1, Completion = 3, StreamInvocation = 4, Ping = 6, Close = 7 };

/// Each side pings after this long without sending, and gives up after this long without receiving.
inline constexpr double hubPingSeconds = 15;
inline constexpr double hubSilenceSeconds = 30;
inline constexpr double hubHandshakeSeconds = 15;

inline constexpr std::string_view hubPing = "{\"type\":6}\x1E";

/// Finds the hub messages in frames that may each hold several, or a part of one.
class HubFraming {
public:
    explicit HubFraming(std::size_t limit = maxMessageSize) : limit(limit) {}

    /// Calls `onMessage` for each message that `frame` completes. One longer than the limit is a NetworkError.
    void Feed(std::string_view frame, const std::function<void(std::string_view)>& onMessage);

private:
    std::size_t limit;
    std::string unfinished;
};

} // namespace tolvaris
