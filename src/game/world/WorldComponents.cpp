#include "game/world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

namespace tolvaris {

void RegisterWorldComponents(ComponentRegistry& registry) {
    registry.Add<WorldObjectInterfaceView>();
}

} // namespace tolvaris
