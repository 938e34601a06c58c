/*
 * Connects the chat view to the client's state. The constructor subscribes to scene, view and zone
 * events, then shows the current zone's chat at once. Messages reach the view through
 * `UpdateChatZone`, which follows one zone's list at a time; typed text goes the other way through
 * `OnSubmit` and `SendMessage`. The chosen mode is kept in the preferences and decides how a
 * message is marked.
 */
#include "game/chat/ChatMessagesPresenter.h"

#include "core/Text.h"
#include "engine/platform/Preferences.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/state/social/IChatManager.h"
#include "game/state/time/IServerTime.h"
#include "game/ui/navigation/ISceneNavigation.h"

namespace tolvaris {
namespace {

constexpr std::string_view chatModeKey = "ChatMode";

} // namespace

// A stored mode other than `Zone` reads as `Nearby`. The window stays hidden until a later
// `sceneLoaded` reports the world or the map, and collapsed until `ToggleVisible`.
ChatMessagesPresenter::ChatMessagesPresenter(Ref<IChatMessagesView> view, ClientState& clientState,
                                             const IServerTime& serverTime, ISceneNavigation& sceneNavigation,
                                             Preferences& preferences)
    : view(view), clientState(clientState), serverTime(serverTime), preferences(preferences),
      chatMode(preferences.GetInt(chatModeKey) == static_cast<int>(ChatMode::Zone) ? ChatMode::Zone
                                                                                   : ChatMode::Nearby) {
    subscriptions += sceneNavigation.sceneLoaded.Subscribe(this, &ChatMessagesPresenter::OnSceneLoaded);
    subscriptions += view->submit.Subscribe(this, &ChatMessagesPresenter::OnSubmit);
    subscriptions += view->chatModeToggleClicked.Subscribe(this, &ChatMessagesPresenter::OnChatModeToggleClicked);
    view->SetChatMode(chatMode);

    const ILocalHeroMovementManager& movement = *clientState.localHeroMovementManager;
    subscriptions += movement.zoneChanged.Subscribe(this, &ChatMessagesPresenter::UpdateChatZone);
    UpdateChatZone(movement.CurrentZone());
    view->SetVisible(false);
}

// `isVisible` here means expanded; whether the window is on screen at all is up to
// `OnSceneLoaded`. The event is tracked on opening, not on closing.
void ChatMessagesPresenter::ToggleVisible() {
    isVisible = !isVisible;
    view->SetExpanded(isVisible);
    if (isVisible)
        clientState.analyticsManager->TrackFunnelEvent("view_chat");
}

void ChatMessagesPresenter::OnSceneLoaded(SceneName scene) {
    view->SetVisible(scene == SceneName::World || scene == SceneName::WorldMap);
}

void ChatMessagesPresenter::OnChatModeToggleClicked() {
    chatMode = chatMode == ChatMode::Zone ? ChatMode::Nearby : ChatMode::Zone;
    preferences.SetInt(chatModeKey, static_cast<int>(chatMode));
    preferences.Save();
    view->SetChatMode(chatMode);
}

void ChatMessagesPresenter::OnSubmit(const std::string& text) {
    if (!IsBlank(text))
        Ignore(SendMessage(text));
}

// Also runs once from the constructor, so the view must be able to take messages by then.
void ChatMessagesPresenter::UpdateChatZone(std::int64_t zoneId) {
    const Id<ZoneBlueprint> zone{zoneId};
    // The handler below keeps a reference to this list, so the list must outlive the subscription.
    // `chatMessages` holds one subscription, separate from `subscriptions`, because it is replaced
    // at every zone change.
    const ObservableList<ChatMessage>& chat = clientState.chatManager->GetChat(zone);
    chatMessages = chat.collectionChanged.Subscribe(
        [this, &chat](const ListChange<ChatMessage>&) { view->SetChatMessages(chat.Items()); });
    // Starts after the subscription, so that changes the fetch makes to the list reach the view.
    // The messages already held are shown without waiting for it.
    Ignore(clientState.chatManager->FetchChatByZone(zone));
    view->SetChatMessages(chat.Items());
}

// Takes the text by value, because the coroutine can outlive the event's argument. The zone and
// the mode are read when the message is built.
Task<> ChatMessagesPresenter::SendMessage(std::string text) {
    co_await clientState.chatManager->SendChatMessage({
        .heroId = clientState.CurrentHeroId(),
        .timestamp = serverTime.UtcNow(),
        .zoneId = Id<ZoneBlueprint>(clientState.localHeroMovementManager->CurrentZone()),
        .message = std::move(text),
        .isNearby = chatMode == ChatMode::Nearby,
    });
    // Reached once the send has completed; a send that throws is not counted.
    clientState.analyticsManager->TrackFunnelEvent("sent_chat");
}

} // namespace tolvaris
