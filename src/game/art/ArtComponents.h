#pragma once

namespace tolvaris {

class ComponentRegistry;

/// Lets scene files use the components of heroes, world objects and gradients.
void RegisterArtComponents(ComponentRegistry& registry);

} // namespace tolvaris
