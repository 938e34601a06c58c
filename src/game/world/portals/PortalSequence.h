#pragma once

#include "protocol/records/MovementDtos.h"

#include <vector>

namespace tolvaris {

class IAreaLookup;

/// The seconds that the first segment allows for reaching the portal. The local hero is there already and skips them.
inline constexpr float portalApproachSeconds = 1.5f;

/// The way to one portal, through it and out of the other. Empty when either lies in no area.
std::vector<MovementSegmentUpdateDto> ComposePortalSequence(const PortalBlueprint& from, const PortalBlueprint& to,
                                                            const IAreaLookup& areaLookup);

} // namespace tolvaris
