#pragma once

namespace tolvaris {

class ComponentRegistry;

/// Makes cameras, shapes, land and effects known to scene files.
void RegisterRenderElements(ComponentRegistry& registry);

} // namespace tolvaris
