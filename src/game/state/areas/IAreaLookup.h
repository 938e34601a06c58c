#pragma once

#include "domain/Id.h"
#include "game/state/areas/ZoneAreaData.h"

namespace tolvaris {

/// Answers which area a point lies in. What it returns lives as long as the lookup; null means there is none.
class IAreaLookup {
public:
    virtual ~IAreaLookup() = default;

    /// In authored order; empty for an unknown zone.
    virtual std::vector<const AreaData*> GetZoneAreas(std::int64_t zoneId) const = 0;
    virtual const AreaData* GetArea(std::int64_t zoneId, Vec3 position) const = 0;
    virtual const AreaData* GetArea(Id<AreaBlueprint> id) const = 0;
    virtual const ZoneAreaData* GetZoneData(std::int64_t zoneId) const = 0;
};

} // namespace tolvaris
