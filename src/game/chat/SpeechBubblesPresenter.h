#pragma once

#include "core/ObservableList.h"
#include "game/state/Forward.h"

namespace tolvaris {

class IHeroTransformProvider;
class SceneObject;
struct ChatMessage;

class ISpeedBubblesView : public virtual RefCounted {
public:
    virtual void ShowMessage(SceneObject& target, const ChatMessage& message) = 0;
};

/// Shows each new line of the zone's chat over the hero who said it, in the world or on the map.
class SpeechBubblesPresenter final : public RefCounted {
public:
    /// `localHeroTransform` is null where the provider also answers for the local hero.
    SpeechBubblesPresenter(Ref<ISpeedBubblesView> view, ClientState& clientState,
                           const IHeroTransformProvider& heroTransformProvider, SceneObject* localHeroTransform);

private:
    void WatchCurrentZone();
    void OnChatChanged(const ListChange<ChatMessage>& change);

    Ref<ISpeedBubblesView> view;
    ClientState& clientState;
    const IHeroTransformProvider& heroTransformProvider;
    SceneObject* localHeroTransform;
    Subscription currentChat;
    Subscription zoneChanged;
};

} // namespace tolvaris
