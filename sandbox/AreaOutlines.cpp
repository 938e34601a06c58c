#include "sandbox/AreaOutlines.h"

#include "json/Json.h"

#include <algorithm>

namespace tolvaris::sandbox {
namespace {

Vector3f ReadPoint(JsonView json) {
    const auto coordinates = Json::Read<std::vector<float>>(json);
    if (coordinates.size() != 3)
        throw JsonError("a point needs three coordinates");
    return {coordinates[0], coordinates[1], coordinates[2]};
}

/// Whether a ray from the point toward -z crosses the edge. The edge's x range is open at its larger end, so that a ray
/// through a knot crosses the outline once. The arithmetic is the client's, so that a point on an edge falls on the
/// same side for both.
bool CrossesBelow(Vector3f from, Vector3f to, Vector3f point) {
    if (point.x < std::min(from.x, to.x) || point.x >= std::max(from.x, to.x))
        return false;
    const float t = std::clamp((point.x - from.x) / (to.x - from.x), 0.0f, 1.0f);
    return from.z + (to.z - from.z) * t < point.z;
}

} // namespace

AreaOutlines AreaOutlines::Parse(std::string_view json) {
    JsonDocument document;
    AreaOutlines outlines;
    for (const JsonView zone : document.Parse(json)["zones"].Elements()) {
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
    for (const Outline& area : zone->second)
        if ((!chosen || area.priority > chosen->priority) && area.Holds(point))
            chosen = &area;
    return chosen ? chosen->areaId : 0;
}

bool AreaOutlines::Outline::Holds(Vector3f point) const {
    if (knots.empty())
        return false;
    int crossings = 0;
    Vector3f previous = knots.back();
    for (const Vector3f& knot : knots) {
        crossings += CrossesBelow(previous, knot, point) ? 1 : 0;
        previous = knot;
    }
    return crossings % 2 == 1;
}

} // namespace tolvaris::sandbox
