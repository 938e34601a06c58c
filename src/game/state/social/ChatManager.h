/*
 * One observable list per zone is changed by pushes, fetches and the local hero's own sends, while
 * the hero position provider is held weakly and may be absent.
 */
#pragma once

#include "game/state/Forward.h"
#include "game/state/social/IChatManager.h"

#include <unordered_map>

namespace tolvaris {

struct ChatMessageDto;

/// Keeps every pushed zone message, and a nearby message only when its sender stands close to the local hero.
class ChatManager final : public IChatManager {
public:
    ChatManager(ClientState& clientState, IGameClient& client, int messageLimit);

    Task<> FetchChatByZone(Id<ZoneBlueprint> zoneId) override;
    const ObservableList<ChatMessage>& GetChat(Id<ZoneBlueprint> zoneId) override { return chatMessages[zoneId]; }
    Task<> SendChatMessage(ChatMessage message) override;
    void SetHeroMovement(WeakRef<IHeroPositionProvider> provider) override { heroMovement = std::move(provider); }

private:
    bool ShouldShow(const ChatMessageDto& message) const;
    void AddMessage(const ChatMessage& message);

    ClientState& clientState;
    IGameClient& client;
    int messageLimit;
    float nearbyRangeSq;
    // Counts down, so the first copies get -1, -2 and -3 and can be told apart while several sends
    // are running.
    std::int64_t nextPredictedId = -1;
    WeakRef<IHeroPositionProvider> heroMovement;
    // Lists are cleared but never erased, and a rehash leaves the elements in place, so references
    // from `GetChat` stay valid.
    std::unordered_map<Id<ZoneBlueprint>, ObservableList<ChatMessage>> chatMessages;
    Subscription pushSubscription;
};

} // namespace tolvaris
