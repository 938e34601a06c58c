/*
 * Makes the play time tracker known to the component registry that the caller passes.
 */
#include "game/state/StateComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/state/analytics/PlaytimeTracker.h"

namespace tolvaris {

void RegisterStateComponents(ComponentRegistry& registry) {
    registry.Add<PlaytimeTracker>();
}

} // namespace tolvaris
