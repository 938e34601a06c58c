#include "domain/movement/SegmentCursor.h"

#include <algorithm>

namespace tolvaris {

void SegmentCursor::Read(std::span<const MovementSegment> segments, DateTime time) {
    const MovementSegment* const current = MovementSegments::GetCurrentSegment(segments, time);
    // The path need not be ordered by start: whichever comes later in it and starts before the time takes over.
    const auto after = current ? segments.begin() + (current - segments.data()) + 1 : segments.begin();
    until = DateTime::MaxValue();
    for (auto segment = after; segment != segments.end(); ++segment)
        until = std::min(until, segment->start);
    started = current != nullptr;
    if (current) {
        start = current->start;
        end = current->end;
        from = current->from;
        to = current->to;
        zoneId = current->zoneId;
    }
    known = true;
}

} // namespace tolvaris
