#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class ChatMessagesView;

/// Where the chat's collapsed preview sets its lines while this widget is shown: the newest line's lower left corner
/// lies at the widget's. The map, which has no Dance button above its Chat button, has one beside that button, below
/// the island.
class ChatPreviewPlace final : public Component {
private:
    void OnEnabled() override;
    void OnDisabled() override;

    /// The overlay's, which outlives the map; it holds this widget while it is shown.
    WeakRef<ChatMessagesView> chat;
    SCENE_MEMBERS(ChatPreviewPlace, Component)
};

} // namespace tolvaris
