#pragma once

#include "core/Event.h"
#include "core/Task.h"
#include "game/state/Forward.h"

#include <string>
#include <vector>

namespace tolvaris {

class ISceneNavigation;
enum class SceneName;
struct ChatMessage;

enum class ChatMode { Nearby, Zone };

class IChatMessagesView : public virtual RefCounted {
public:
    Event<std::string> submit;
    /// The input lost the focus, with this text unsent.
    Event<std::string> cancel;
    Event<> chatModeToggleClicked;

    virtual void Initialize(IHeroPublicProfileProvider& heroPublicProfileProvider) = 0;
    /// Newest first.
    virtual void SetChatMessages(const std::vector<ChatMessage>& messages) = 0;
    virtual void SetVisible(bool isVisible) = 0;
    /// The whole log with the input, or a preview of the newest lines.
    virtual void SetExpanded(bool expanded) = 0;
    virtual void SetChatMode(ChatMode chatMode) = 0;
};

/// The chat window over the world and the map. It shows the chat of the zone that the hero is in.
class ChatMessagesPresenter final : public RefCounted {
public:
    ChatMessagesPresenter(Ref<IChatMessagesView> view, ClientState& clientState, const IServerTime& serverTime,
                          ISceneNavigation& sceneNavigation, Preferences& preferences);

    /// Expands or collapses the window.
    void ToggleVisible();

private:
    void OnSceneLoaded(SceneName scene);
    void OnChatModeToggleClicked();
    void OnSubmit(const std::string& text);
    void UpdateChatZone(std::int64_t zoneId);
    Task<> SendMessage(std::string text);

    Ref<IChatMessagesView> view;
    ClientState& clientState;
    const IServerTime& serverTime;
    Preferences& preferences;
    ChatMode chatMode;
    bool isVisible = false;
    Subscription chatMessages;
    Subscriptions subscriptions;
};

} // namespace tolvaris
