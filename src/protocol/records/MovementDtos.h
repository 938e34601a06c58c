#pragma once

#include "core/DateTime.h"
#include "domain/Enums.h"
#include "domain/Forward.h"
#include "domain/Id.h"
#include "protocol/Nullable.h"
#include "protocol/records/Vector3Dto.h"

#include <cstdint>

namespace tolvaris {

/// A piece of movement with absolute times.
struct MovementSegmentDto {
    DateTime start;
    DateTime end;
    Nullable<Vector3Dto> from;
    Nullable<Vector3Dto> to;
    MovementSegmentType type{};
    std::int64_t zoneId = 0;
    Id<AreaBlueprint> areaId;
};

/// A piece of movement timed in seconds from a reference time, which does not travel.
struct MovementSegmentUpdateDto {
    double startOffset = 0;
    double endOffset = 0;
    /// Absent when the piece starts wherever the hero is.
    Nullable<Vector3Dto> from;
    Nullable<Vector3Dto> to = std::in_place;
    MovementSegmentType type{};
    std::int64_t zoneId = 0;
    Id<AreaBlueprint> areaId;
};

/// A hero's current movement, in time order.
struct HeroMovementDto {
    std::int64_t heroId = 0;
    WireList<MovementSegmentDto> segments;
};

/// A hero's movement in relative times.
struct HeroMovementOffsetDto {
    std::int64_t heroId = 0;
    WireList<MovementSegmentUpdateDto> segments;
};

} // namespace tolvaris
