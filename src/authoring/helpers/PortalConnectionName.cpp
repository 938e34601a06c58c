/*
 * Compares portals with the ids of a named connection.
 */
#include "authoring/helpers/PortalConnectionName.h"

#include "protocol/records/WorldBlueprintDtos.h"

#include <algorithm>

namespace tolvaris {

bool PortalConnectionName::MatchesPortals(std::span<const PortalBlueprintDto> portalsIn,
                                          const PortalBlueprintDto& portalOut) const {
    const auto idOf = [](const PortalBlueprintDto& portal) -> std::int64_t { return portal.id; };
    // With inputs {3}, output 7 and twoWay set, a portal 7 leading to 3 matches here.
    if (twoWay && portalsIn.size() == 1 && inputIds.size() == 1 && idOf(portalOut) == inputIds[0] &&
        idOf(portalsIn[0]) == outputId)
        return true;
    // Both lists need equal length and order: {1, 2} matches neither {1} nor {2, 1}.
    return idOf(portalOut) == outputId && std::ranges::equal(portalsIn, inputIds, {}, idOf);
}

} // namespace tolvaris
