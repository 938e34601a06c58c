/*
 * Registers the chat's component types with the scene's registry in one call; a new chat component
 * has to join the list here.
 */
#include "game/chat/ChatComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/chat/ChatMessagesView.h"
#include "game/chat/ChatPreviewPlace.h"
#include "game/chat/SpeechBubblesView.h"

namespace tolvaris {

void RegisterChatComponents(ComponentRegistry& registry) {
    registry.Add<ChatMessagesView, ChatPreviewPlace, SpeechBubblesView, SpeechBubbleView>();
}

} // namespace tolvaris
