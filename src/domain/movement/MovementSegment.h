#pragma once

#include "core/DateTime.h"
#include "domain/Enums.h"
#include "domain/Forward.h"
#include "domain/movement/Vector3f.h"

#include <optional>
#include <span>

namespace tolvaris {

/// One timed, straight piece of a hero's path.
struct MovementSegment {
    DateTime start;
    DateTime end;
    Vector3f from;
    Vector3f to;
    std::int64_t zoneId = 0;
    Id<AreaBlueprint> areaId;
    MovementSegmentType type = MovementSegmentType::Running;

    /// Held at the ends outside the piece's time. A piece of no duration gives NaN at exactly its start.
    Vector3f SamplePosition(DateTime time) const;
    /// Whether `nextSegment` begins where this piece is at that moment.
    bool IsAligned(const MovementSegment& nextSegment) const;
    /// Cuts the piece off where an overlapping successor begins; an argument error when the two are not aligned.
    void TryClampToNextSegment(const MovementSegment& nextSegment);
    /// These two do nothing unless `target` lies strictly inside the piece.
    void ClampEndTime(DateTime target);
    void ClampStartTime(DateTime target);

    bool operator==(const MovementSegment&) const = default;
};

/// Operations on a path, a list of segments ordered by start.
namespace MovementSegments {

/// The last segment that started strictly before `time`, ended or not; null when none has.
const MovementSegment* GetCurrentSegment(std::span<const MovementSegment> segments, DateTime time);
std::optional<Vector3f> SamplePosition(std::span<const MovementSegment> segments, DateTime time);

/// Moves a path to start no earlier than `now` and joins it behind the piece being walked, which may be null.
void AdjustAndMergeSegments(std::vector<MovementSegment>& newSegments, MovementSegment* currentSegment, DateTime now);
/// An invalid-operation error for an empty path.
void OffsetSegmentsToNow(std::vector<MovementSegment>& segments, DateTime now);
/// Cuts `currentSegment` to the path's start and puts a copy in front; an argument error when they do not join.
void AdjustAndInsertCurrentSegment(MovementSegment* currentSegment, std::vector<MovementSegment>& segments);

} // namespace MovementSegments

} // namespace tolvaris
