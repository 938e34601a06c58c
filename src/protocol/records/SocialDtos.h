#pragma once

#include "core/DateTime.h"
#include "domain/Forward.h"
#include "domain/Id.h"

#include <cstdint>
#include <string>

namespace tolvaris {

struct ChatMessage;

/// One message of a zone's chat.
struct ChatMessageDto {
    Id<ChatMessage> id;
    std::int64_t heroId = 0;
    DateTime timestamp;
    Id<ZoneBlueprint> zoneId;
    std::string message;
    /// Meant only for heroes near the sender.
    bool isNearby = false;
};

enum class HeroActivityType : std::int32_t { None, Fighting, Interacting, LookingForGroup };

/// What a hero is doing, and since when.
struct HeroActivityDto {
    std::int64_t heroId = 0;
    HeroActivityType type{};
    DateTime timestamp;
};

/// One row of a leaderboard.
struct LeaderboardEntryDto {
    /// Counted from 1.
    std::int32_t placement = 0;
    std::int64_t value = 0;
    DateTime timestamp;
    /// The ranked hero.
    std::int64_t sourceId = 0;
    Id<LeaderboardBlueprint> leaderboardId;
};

} // namespace tolvaris
