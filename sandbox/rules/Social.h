#pragma once

#include "sandbox/Realm.h"

namespace tolvaris::sandbox {

/// Newest first, without what was said only to those nearby.
std::vector<ChatMessageDto> GetChatByZone(const Realm& realm, Id<ZoneBlueprint> zoneId, int limit);
/// Gives the message its id and time, and pushes it to its zone and its sender.
ChatMessageDto SendMessage(Realm& realm, const HeroRecord& sender, ChatMessageDto message);

HeroActivityDto UpdateHeroActivity(Realm& realm, const HeroRecord& hero, HeroActivityType type);

/// Of equal scores, the earlier one ranks higher.
std::vector<LeaderboardEntryDto> GetTopEntries(const Realm& realm, Id<LeaderboardBlueprint> leaderboardId, int count);

} // namespace tolvaris::sandbox
