#pragma once

#include "game/state/areas/AreaData.h"

namespace tolvaris {

/// The areas of one zone.
class ZoneAreaData {
public:
    /// A box along the axes.
    struct Box {
        Vec3 center{0};
        /// Half the size.
        Vec3 extents{0};

        Vec3 Min() const { return center - extents; }
        Vec3 Max() const { return center + extents; }
    };

    ZoneAreaData(std::int64_t zoneId, std::vector<AreaData> areas, Box zoneBounds)
        : zoneId(zoneId), areas(std::move(areas)), zoneBounds(zoneBounds) {}

    void Initialize(const IBlueprintProvider& blueprintProvider);

    std::int64_t ZoneId() const { return zoneId; }
    const std::vector<AreaData>& Areas() const { return areas; }
    /// The zone's extent on the map.
    const Box& ZoneBounds() const { return zoneBounds; }

    /// Of the areas that hold the position, the first with the highest priority; null if there is none.
    const AreaData* GetArea(Vec3 position) const;

private:
    std::int64_t zoneId;
    std::vector<AreaData> areas;
    Box zoneBounds;
};

} // namespace tolvaris
