/*
 * Turns single messages added to the current zone's chat into bubbles. The constructor watches the
 * present zone's chat, and each zone change replaces the subscription in currentChat with one to
 * the new zone's.
 */
#include "game/chat/SpeechBubblesPresenter.h"

#include "game/state/ClientState.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/state/social/IChatManager.h"
#include "game/ui/IHeroTransformProvider.h"

namespace tolvaris {

SpeechBubblesPresenter::SpeechBubblesPresenter(Ref<ISpeedBubblesView> view, ClientState& clientState,
                                               const IHeroTransformProvider& heroTransformProvider,
                                               SceneObject* localHeroTransform)
    : view(std::move(view)), clientState(clientState), heroTransformProvider(heroTransformProvider),
      localHeroTransform(localHeroTransform) {
    WatchCurrentZone();
    zoneChanged =
        clientState.localHeroMovementManager->zoneChanged.Subscribe([this](std::int64_t) { WatchCurrentZone(); });
}

void SpeechBubblesPresenter::WatchCurrentZone() {
    // Read from the manager, not from the event's argument, so that the constructor can make the
    // same call before any change.
    const Id<ZoneBlueprint> zone{clientState.localHeroMovementManager->CurrentZone()};
    currentChat = clientState.chatManager->GetChat(zone).collectionChanged.Subscribe(
        this, &SpeechBubblesPresenter::OnChatChanged);
}

void SpeechBubblesPresenter::OnChatChanged(const ListChange<ChatMessage>& change) {
    // A zone's history arrives as a range, and raises no bubbles.
    if (!change.newItem)
        return;
    const ChatMessage& message = *change.newItem;
    SceneObject* target = heroTransformProvider.TryGetTransform(message.heroId);
    // The provider's answer comes first; the fallback serves only the local hero's own messages.
    // With neither, the message raises no bubble.
    if (!target && message.heroId == clientState.CurrentHeroId())
        target = localHeroTransform;
    if (target)
        view->ShowMessage(*target, message);
}

} // namespace tolvaris
