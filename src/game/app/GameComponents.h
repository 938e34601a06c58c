#pragma once

namespace tolvaris {

class ComponentRegistry;

/// Lets scene files name every component of the game.
void RegisterGameComponents(ComponentRegistry& registry);

} // namespace tolvaris
