#pragma once

namespace tolvaris {

class ComponentRegistry;

/// Lets scene files name this library's components.
void RegisterHeroComponents(ComponentRegistry& registry);

} // namespace tolvaris
