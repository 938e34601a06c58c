#pragma once

#include "engine/scene/NamedAsset.h"

#include <span>
#include <vector>

namespace tolvaris {

struct PortalBlueprintDto;

/// A name for the connection from some portals to one other.
struct PortalConnectionName : NamedAsset {
    std::vector<std::int64_t> inputIds;
    std::int64_t outputId = -1;
    std::string connectionName;
    /// A connection of one portal to one also matches the other way round.
    bool twoWay = true;

    /// The order of `portalsIn` matters.
    bool MatchesPortals(std::span<const PortalBlueprintDto> portalsIn, const PortalBlueprintDto& portalOut) const;
};
BOOST_DESCRIBE_STRUCT(PortalConnectionName, (NamedAsset), (inputIds, outputId, connectionName, twoWay))

} // namespace tolvaris
