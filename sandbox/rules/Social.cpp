/*
 * Handles zone chat, hero activity and leaderboards for the realm. Chat lives in realm.chat,
 * newest first and bounded in length, an order that both reading and numbering rely on. Activities
 * are only pushed and not stored here, and leaderboards are computed from the heroes on each
 * request.
 */
#include "sandbox/rules/Social.h"

#include "core/Text.h"

namespace tolvaris::sandbox {
namespace {

constexpr std::size_t messagesKept = 500;
constexpr std::size_t longestMessage = 500;

} // namespace

std::vector<ChatMessageDto> GetChatByZone(const Realm& realm, Id<ZoneBlueprint> zoneId, int limit) {
    std::vector<ChatMessageDto> messages;
    // A limit of zero or less gives an empty list.
    for (const ChatMessageDto& message : realm.chat)
        if (message.zoneId == zoneId && !message.isNearby && std::ssize(messages) < limit)
            messages.push_back(message);
    return messages;
}

ChatMessageDto SendMessage(Realm& realm, const HeroRecord& sender, ChatMessageDto message) {
    Require(!IsBlank(message.message) && CountCodePoints(message.message) <= longestMessage,
            "The message is empty or too long.");
    realm.Get(message.zoneId);
    // The front holds the highest id, and trimming takes from the back, so ids keep rising after
    // old messages are gone. Id, sender and time overwrite whatever came in with the message.
    message.id = realm.chat.empty() ? 1 : realm.chat.front().id + 1;
    message.heroId = sender.id;
    message.timestamp = realm.Now();
    realm.chat.push_front(message);
    if (realm.chat.size() > messagesKept)
        realm.chat.pop_back();
    // The filter refers to this function's locals, so it may only be run before Raise returns.
    realm.pushed.Raise({message, [&](const HeroRecord& listener) {
                            return listener.id == sender.id || message.zoneId == listener.Zone();
                        }});
    return message;
}

HeroActivityDto UpdateHeroActivity(Realm& realm, const HeroRecord& hero, HeroActivityType type) {
    // An enum can hold numbers that have no name, so the range is checked.
    Require(type >= HeroActivityType::None && type <= HeroActivityType::LookingForGroup, "There is no such activity.");
    const HeroActivityDto activity{hero.id, type, realm.Now()};
    realm.pushed.Raise({activity});
    return activity;
}

std::vector<LeaderboardEntryDto> GetTopEntries(const Realm& realm, Id<LeaderboardBlueprint> leaderboardId, int count) {
    realm.Get(leaderboardId);
    std::vector<LeaderboardEntryDto> entries;
    for (const auto& [id, hero] : realm.Heroes()) {
        const std::int64_t score = leaderboardId == LeaderboardBlueprint::ItemLevel
                                       ? hero.Track(ProgressionType::MaxItemLevel).value
                                       : hero.Track(ProgressionType::Hero).ToLeaderboardValue();
        entries.push_back({0, score, hero.lastProgress, id, leaderboardId});
    }
    std::ranges::sort(entries, {}, [](const LeaderboardEntryDto& entry) {
        // Negating the value puts high scores first; the hero's id settles what time leaves equal,
        // so the order is the same on each call.
        return std::tuple(-entry.value, entry.timestamp, entry.sourceId);
    });
    // Asking for 10 with 3 heroes gives 3, and a negative count gives none. Places are numbered
    // after the sort.
    entries.resize(std::clamp<std::ptrdiff_t>(count, 0, std::ssize(entries)));
    for (int i = 0; i < std::ssize(entries); ++i)
        entries[i].placement = i + 1;
    return entries;
}

} // namespace tolvaris::sandbox
