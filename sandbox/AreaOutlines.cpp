/*
 * Reads area outlines from JSON into lists kept by zone, then answers which area of a zone holds a
 * point. The order within the JSON is preserved, because it settles ties in the search.
 */
#include "sandbox/AreaOutlines.h"

#include "domain/movement/Outline.h"
#include "json/Json.h"

namespace tolvaris::sandbox {
namespace {

Vector3f ReadPoint(JsonView json) {
    const auto coordinates = Json::Read<std::vector<float>>(json);
    if (coordinates.size() != 3)
        throw JsonError("a point needs three coordinates");
    return {coordinates[0], coordinates[1], coordinates[2]};
}

} // namespace

AreaOutlines AreaOutlines::Parse(std::string_view json) {
    JsonDocument document;
    AreaOutlines outlines;
    for (const JsonView zone : document.Parse(json)["zones"].Elements()) {
        // Creates the zone's list on first sight; a zone that is repeated adds to the same list.
        std::vector<Outline>& areas = outlines.zones[zone["zoneId"].AsInt64()];
        for (const JsonView area : zone["areas"].Elements()) {
            Outline outline{area["areaId"].AsInt64(), Json::Read<int>(area["priority"]), {}};
            for (const JsonView knot : area["knots"].Elements())
                outline.knots.push_back(ReadPoint(knot));
            areas.push_back(std::move(outline));
        }
    }
    return outlines;
}

Id<AreaBlueprint> AreaOutlines::Find(std::int64_t zoneId, Vector3f point) const {
    const auto zone = zones.find(zoneId);
    if (zone == zones.end())
        return 0;
    const Outline* chosen = nullptr;
    // The strict comparison keeps the earlier of equals: with priorities 1, 3 and 3 all holding
    // the point, the second is chosen. Areas that could not win skip the geometric test.
    for (const Outline& area : zone->second)
        if ((!chosen || area.priority > chosen->priority) && OutlineHolds(area.knots, point))
            chosen = &area;
    return chosen ? chosen->areaId : 0;
}

} // namespace tolvaris::sandbox
