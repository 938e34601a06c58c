#pragma once

#include "core/DateTime.h"

#include <cstdint>
#include <string>

namespace tolvaris {

/// The result of signing in.
struct SessionTokenDto {
    std::int64_t userId = 0;
    /// A secret: never log or store it.
    std::string sessionToken;
    std::string serverVersion;
    std::string supportedClientVersion;
    std::string message;
    bool blockAccess = false;
    /// When the server's game data last changed.
    DateTime blueprintTimestamp;
};

/// What the server asks of clients before they may play.
struct ServerInfoDto {
    std::string serverVersion;
    std::int32_t blueprintVersion = 0;
    std::string minSupportedClientVersion;
    /// The lowest version that may play, as "major.minor.patch".
    std::string minSupportedClientVersionV2;
    /// The sub-version of that minimum; its first character counts.
    std::string minSupportedClientVersionMinorV2;
    std::string message;
    std::string unsupportedVersionMessage;
    bool blockAccess = false;
    bool useBlueprintCache = false;
};

/// The server's clock.
struct TimeDto {
    DateTime timeUtc;
};

/// A player's account on the game server.
struct UserDto {
    std::int64_t id = 0;
    std::string externalUserId;
};

/// The server has published new game data.
struct BlueprintsRefreshedDto {
    std::int32_t version = 0;
    /// Clients fetch after a random wait of up to this many seconds.
    float updateDelaySpread = 0;
};

/// A base for records that carry an id of their own.
template <class TDto, class TDomain, class TId>
struct BaseDto {
    TId id{};
};

} // namespace tolvaris
