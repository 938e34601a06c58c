/*
 * Declares the call that registers the chat's components, needing no component headers.
 */
#pragma once

namespace tolvaris {

class ComponentRegistry;

void RegisterChatComponents(ComponentRegistry& registry);

} // namespace tolvaris
