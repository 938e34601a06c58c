#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class ChatMessagesView;

/// Where the chat's collapsed preview sets its lines while this widget is shown: the newest line's lower left corner
/// lies at the widget's. The map has one beside its Chat button, below the island, where the world has its Dance
/// button.
class ChatPreviewPlace final : public Component {
private:
    void OnEnabled() override;
    void OnDisabled() override;

    /// The overlay's, which outlives the map; it holds this widget while it is shown.
    WeakRef<ChatMessagesView> chat;
    SCENE_MEMBERS(ChatPreviewPlace, Component)
};

} // namespace tolvaris
