#pragma once

#include "domain/Forward.h"
#include "engine/platform/Math.h"

#include <vector>

namespace tolvaris {

/// A circle around a position in the zone of an area.
struct MapPingPoint {
    Id<AreaBlueprint> areaId;
    Vec3 position{0};
    float radius = 0;
};

/// Moves the world map's camera to places and flashes their outlines. Unknown areas are skipped.
class IMapPingManager {
public:
    virtual ~IMapPingManager() = default;

    virtual void FocusArea(Id<AreaBlueprint> areaId) = 0;
    /// Centres on the mean of all of them.
    virtual void FocusAreas(const std::vector<Id<AreaBlueprint>>& areas, const std::vector<MapPingPoint>& points) = 0;
};

} // namespace tolvaris
