#pragma once

#include "game/state/areas/IAreaLookup.h"

#include <string_view>

namespace tolvaris {

class Resources;

/// The authored areas of every zone. Where an id occurs twice, the first counts.
class AreaLookup final : public IAreaLookup {
public:
    explicit AreaLookup(std::vector<ZoneAreaData> allAreas = {}) : allAreas(std::move(allAreas)) {}

    /// Reads the packaged "AreaLookup.json". Throws `FileError` or `JsonError`.
    static AreaLookup Load(const Resources& resources);
    /// `{"zones":[{"zoneId", "boundsCenter", "boundsExtents", "areas":[{"areaId", "priority", "knots"}]}]}`, with
    /// every point as `[x, y, z]`. Throws `JsonError`.
    static AreaLookup Parse(std::string_view json);

    /// Binds each area to its blueprint.
    void Initialize(const IBlueprintProvider& blueprintProvider);

    const std::vector<ZoneAreaData>& AllAreas() const { return allAreas; }

    std::vector<const AreaData*> GetZoneAreas(std::int64_t zoneId) const override;
    const AreaData* GetArea(std::int64_t zoneId, Vec3 position) const override;
    const AreaData* GetArea(Id<AreaBlueprint> id) const override;
    const ZoneAreaData* GetZoneData(std::int64_t zoneId) const override;

private:
    std::vector<ZoneAreaData> allAreas;
};

} // namespace tolvaris
