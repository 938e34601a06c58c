/*
 * Builds the zones from JSON and answers lookups by zone, position or area id. `Load` reads the
 * packaged text and passes it to `Parse`, which builds zones, areas and points from the outside
 * in. The result has no blueprints until `Initialize` has run. Lookups are linear searches that
 * hand out pointers into `allAreas`, which no method here resizes.
 */
#include "game/state/areas/AreaLookup.h"

#include "engine/platform/Resources.h"
#include "json/Json.h"

#include <algorithm>

namespace tolvaris {
namespace {

Vec3 ReadPoint(JsonView json) {
    const auto coordinates = Json::Read<std::vector<float>>(json);
    // A point of any other length fails the whole load, since the exception leaves `Parse` before
    // a lookup exists.
    if (coordinates.size() != 3)
        throw JsonError("a point needs three coordinates");
    return {coordinates[0], coordinates[1], coordinates[2]};
}

AreaData ReadArea(JsonView json) {
    std::vector<Vec3> knots;
    for (const JsonView knot : json["knots"].Elements())
        knots.push_back(ReadPoint(knot));
    return {json["areaId"].AsInt64(), Json::Read<int>(json["priority"]), std::move(knots)};
}

ZoneAreaData ReadZone(JsonView json) {
    std::vector<AreaData> areas;
    for (const JsonView area : json["areas"].Elements())
        areas.push_back(ReadArea(area));
    // The last braces fill the box as center and half size: center x 10 with extent x 5 spans 5 to
    // 15.
    return {json["zoneId"].AsInt64(),
            std::move(areas),
            {ReadPoint(json["boundsCenter"]), ReadPoint(json["boundsExtents"])}};
}

} // namespace

AreaLookup AreaLookup::Load(const Resources& resources) {
    return Parse(resources.Read("AreaLookup.json"));
}

AreaLookup AreaLookup::Parse(std::string_view json) {
    // Declared outside the loop so that it is still there while the zones are read. The finished
    // zones hold plain numbers and keep nothing of the document.
    JsonDocument document;
    const JsonView list = document.Parse(json)["zones"];
    std::vector<ZoneAreaData> zones;
    for (const JsonView zone : list.Elements())
        zones.push_back(ReadZone(zone));
    return AreaLookup(std::move(zones));
}

void AreaLookup::Initialize(const IBlueprintProvider& blueprintProvider) {
    for (ZoneAreaData& zone : allAreas)
        zone.Initialize(blueprintProvider);
}

std::vector<const AreaData*> AreaLookup::GetZoneAreas(std::int64_t zoneId) const {
    std::vector<const AreaData*> areas;
    if (const ZoneAreaData* zone = GetZoneData(zoneId))
        for (const AreaData& area : zone->Areas())
            areas.push_back(&area);
    return areas;
}

const AreaData* AreaLookup::GetArea(std::int64_t zoneId, Vec3 position) const {
    const ZoneAreaData* zone = GetZoneData(zoneId);
    return zone ? zone->GetArea(position) : nullptr;
}

// Searches zone by zone, as the id alone does not tell the zone.
const AreaData* AreaLookup::GetArea(Id<AreaBlueprint> id) const {
    for (const ZoneAreaData& zone : allAreas)
        for (const AreaData& area : zone.Areas())
            if (area.AreaId() == id.value)
                return &area;
    return nullptr;
}

const ZoneAreaData* AreaLookup::GetZoneData(std::int64_t zoneId) const {
    const auto found = std::ranges::find(allAreas, zoneId, &ZoneAreaData::ZoneId);
    // The end iterator must not be dereferenced, so an unknown zone becomes null here, and the
    // callers above test for that.
    return found == allAreas.end() ? nullptr : &*found;
}

} // namespace tolvaris
