/*
 * Passes the blueprints on to a zone's areas and picks the area at a point.
 */
#include "game/state/areas/ZoneAreaData.h"

namespace tolvaris {

void ZoneAreaData::Initialize(const IBlueprintProvider& blueprintProvider) {
    for (AreaData& area : areas)
        area.Initialize(blueprintProvider);
}

const AreaData* ZoneAreaData::GetArea(Vec3 position) const {
    const AreaData* chosen = nullptr;
    // The strict comparison keeps the earlier of two equal priorities, and spares areas that
    // cannot win the polygon test.
    for (const AreaData& area : areas)
        if ((!chosen || area.Priority() > chosen->Priority()) && area.IsPointInside(position))
            chosen = &area;
    return chosen;
}

} // namespace tolvaris
