#pragma once

namespace tolvaris {

class ComponentRegistry;

/// For tools only: the game does not know these components.
void RegisterAuthoringComponents(ComponentRegistry& registry);

} // namespace tolvaris
