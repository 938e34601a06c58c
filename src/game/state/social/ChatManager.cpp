/*
 * Pushed messages pass `ShouldShow` and enter their zone's list through `AddMessage`, which
 * `SendChatMessage` also uses for the copy it shows before the server has answered.
 * `FetchChatByZone` replaces the whole list of a zone. Nearness is measured from the local hero's
 * position in the movement manager at the moment a push arrives.
 */
#include "game/state/social/ChatManager.h"

#include "client/IGameClient.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/state/ClientState.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "protocol/Conversions.h"

#include <algorithm>

namespace tolvaris {

ChatManager::ChatManager(ClientState& clientState, IGameClient& client, int messageLimit)
    : clientState(clientState), client(client), messageLimit(messageLimit) {
    const auto range =
        static_cast<float>(clientState.blueprintProvider->GetConfig("chat.nearby_range")->GetValue(0, 35));
    // Kept squared so that `ShouldShow` needs no square root: a range of 35 gives 1225.
    nearbyRangeSq = range * range;
    pushSubscription = client.Chat().chatMessageUpdated.Subscribe([this](const ChatMessageDto& message) {
        if (ShouldShow(message))
            AddMessage(ToDomain(message));
    });
}

Task<> ChatManager::FetchChatByZone(Id<ZoneBlueprint> zoneId) {
    const auto response = co_await client.Chat().GetChatByZone(zoneId, messageLimit);
    ObservableList<ChatMessage>& chat = chatMessages[zoneId];
    chat.Clear();
    if (!response.IsSuccessful())
        co_return;
    std::vector<ChatMessage> messages = ToDomain(*response.result);
    // Nearby messages are dropped here without asking `ShouldShow`, which could only tell where
    // the sender stands now.
    std::erase_if(messages, [](const ChatMessage& message) { return message.isNearby; });
    chat.AddRange(std::move(messages));
}

Task<> ChatManager::SendChatMessage(ChatMessage message) {
    message.id = nextPredictedId--;
    AddMessage(message);
    co_await client.Chat().SendMessage(ToDto(message));
    // The copy may be gone by now, cleared by a fetch or pushed out by `messageLimit`, so finding
    // none is normal.
    ObservableList<ChatMessage>& chat = chatMessages[message.zoneId];
    if (const auto copy = std::ranges::find(chat, message.id, &ChatMessage::id); copy != chat.end())
        chat.RemoveAt(static_cast<std::size_t>(copy - chat.begin()));
}

bool ChatManager::ShouldShow(const ChatMessageDto& message) const {
    if (!message.isNearby || message.heroId == clientState.CurrentHeroId())
        return true;
    const Ref<IHeroPositionProvider> heroes = heroMovement.Lock();
    const auto sender = heroes ? heroes->TryGetHeroPosition(message.heroId) : std::nullopt;
    if (!sender || sender->zoneId != clientState.localHeroMovementManager->CurrentZone())
        return false;
    const Vec3 offset = sender->position - clientState.localHeroMovementManager->LocalWorldPosition();
    // With a range of 35, an offset of (21, 0, 28) gives 441 + 784 = 1225, which is not below the
    // limit, so the message is hidden.
    return glm::dot(offset, offset) < nearbyRangeSq;
}

void ChatManager::AddMessage(const ChatMessage& message) {
    ObservableList<ChatMessage>& chat = chatMessages[message.zoneId];
    chat.Insert(0, message);
    if (std::ssize(chat) > messageLimit)
        chat.RemoveAt(chat.size() - 1);
}

} // namespace tolvaris
