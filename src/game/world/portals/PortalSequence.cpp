/*
 * Builds the timed movement segments that carry a hero from one portal to another. Each segment
 * starts at the second where the one before it ends, and the zone and area change with the hidden
 * segment at 2.5 seconds.
 */
#include "game/world/portals/PortalSequence.h"

#include "domain/Blueprints.h"
#include "game/state/areas/IAreaLookup.h"
#include "game/state/movement/DomainVector3Extensions.h"

namespace tolvaris {

std::vector<MovementSegmentUpdateDto> ComposePortalSequence(const PortalBlueprint& from, const PortalBlueprint& to,
                                                            const IAreaLookup& areaLookup) {
    const AreaData* fromArea = areaLookup.GetArea(from.zoneId, ToKorvexVector(from.position));
    const AreaData* toArea = areaLookup.GetArea(to.zoneId, ToKorvexVector(to.position));
    if (!fromArea || !toArea)
        return {};

    const auto ahead = [](const PortalBlueprint& portal, float distance) {
        // A negative distance lies behind the portal. With a converted position of (10, 0, 5) and
        // normal of (0, 0, 1), -3 gives (10, 0, 2) and 2 gives (10, 0, 7).
        return ToDto(ToKorvexVector(portal.position) + distance * ToKorvexVector(portal.normal));
    };
    using enum MovementSegmentType;
    return {
        {0, portalApproachSeconds, {}, ahead(from, 0), Outro, from.zoneId, fromArea->AreaId()},
        {portalApproachSeconds, 2.5, ahead(from, 0), ahead(from, -3), Outro, from.zoneId, fromArea->AreaId()},
        {2.5, 4, ahead(to, -3), ahead(to, -3), Hidden, to.zoneId, toArea->AreaId()},
        {4, 5, ahead(to, -3), ahead(to, 0), Intro, to.zoneId, toArea->AreaId()},
        {5, 5.5, ahead(to, 0), ahead(to, 2), Running, to.zoneId, toArea->AreaId()},
    };
}

} // namespace tolvaris
