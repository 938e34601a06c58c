#pragma once

#include "core/DateTime.h"
#include "domain/Enums.h"
#include "domain/items/InventoryItem.h"

#include <string>

namespace tolvaris {

/// An account.
struct User {
    std::int64_t id = 0;
    /// The account's id at the sign-in service.
    std::string externalUserId;
};

/// One of a user's heroes.
struct Hero {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    std::string name;
    HeroClass heroClass = HeroClass::Warrior;
    std::int64_t inventoryId = 0;
};

/// What other players see of a hero: enough to show it and to fight beside it.
struct HeroPublicProfile {
    std::int64_t heroId = 0;
    std::string name;
    HeroClass heroClass = HeroClass::Warrior;
    int level = 0;
    int maxItemLevel = 0;
    std::vector<Id<CombatSkillBlueprint>> activeSkills;
    InventoryItemList equippedItems;
};

/// One line of chat.
struct ChatMessage {
    Id<ChatMessage> id;
    std::int64_t heroId = 0;
    DateTime timestamp;
    Id<ZoneBlueprint> zoneId;
    std::string message;
    /// Said to those nearby rather than to the whole zone.
    bool isNearby = false;
};

/// One row of a leaderboard.
struct LeaderboardEntry {
    int placement = 0;
    /// On the hero-level board, see `Progression::ToLeaderboardValue`.
    std::int64_t value = 0;
    DateTime timestamp;
    /// The hero whose score it is.
    std::int64_t sourceId = 0;
    Id<LeaderboardBlueprint> leaderboardId;
};

} // namespace tolvaris
