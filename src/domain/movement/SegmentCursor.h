#pragma once

#include "domain/movement/MovementSegment.h"

#include <vector>

namespace tolvaris {

/// The segment of a path that MovementSegments::GetCurrentSegment gives, kept with the span of times over which it
/// stays that one: a hero's frames sample it without reading the path, which is read again only once the time leaves
/// that span or the path is forgotten.
class SegmentCursor {
public:
    /// After the path changed: the next Find reads it again.
    void Forget() { known = false; }
    /// Whether any segment of `segments` started strictly before `time`, the same path as in the calls since the last
    /// Forget. If so, ZoneId and SamplePosition tell of the last one that did. The path is read only when the answer
    /// may be another.
    bool Find(const std::vector<MovementSegment>& segments, DateTime time) {
        if (!known || (started && !(start < time)) || until < time)
            Read(segments, time);
        return started;
    }
    /// As the segment's own, to the bit.
    Vector3f SamplePosition(DateTime time) const {
        return MovementSegment{.start = start, .end = end, .from = from, .to = to}.SamplePosition(time);
    }
    std::int64_t ZoneId() const { return zoneId; }

private:
    void Read(std::span<const MovementSegment> segments, DateTime time);

    DateTime start;
    DateTime end;
    Vector3f from;
    Vector3f to;
    std::int64_t zoneId = 0;
    /// The earliest start among the segments after it, or among all of them while none has started: the time may
    /// reach it and the segment stays the current one.
    DateTime until;
    bool started = false;
    bool known = false;
};

} // namespace tolvaris
