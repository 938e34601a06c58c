#pragma once

namespace tolvaris {

class ComponentRegistry;

/// Lets scene files name this library's components.
void RegisterTutorialComponents(ComponentRegistry& registry);

} // namespace tolvaris
