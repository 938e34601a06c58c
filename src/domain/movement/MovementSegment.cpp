/*
 * Samples positions along timed straight segments and joins a newly received path to the segment
 * under way. Joining first shifts the new path in time, then cuts the current segment where the
 * path begins and puts a copy in front. The lookups take the segments to be in order of start
 * time.
 */
#include "domain/movement/MovementSegment.h"

#include "core/Errors.h"

#include <algorithm>

namespace tolvaris {

namespace {

/// Movement divides where the other rules multiply by 1e-7.
double Seconds(TimeSpan span) {
    return static_cast<double>(span.ticks) / TimeSpan::ticksPerSecond;
}

const MovementSegment& First(const std::vector<MovementSegment>& segments) {
    if (segments.empty())
        throw InvalidOperationError("The path has no segments");
    return segments.front();
}

} // namespace

Vector3f MovementSegment::SamplePosition(DateTime time) const {
    // Clamping holds the position at `from` before the start and at `to` after the end. One second
    // into a four-second segment gives a share of 0.25.
    const float share = std::clamp(static_cast<float>(Seconds(time - start) / Seconds(end - start)), 0.0f, 1.0f);
    return from * (1 - share) + to * share;
}

bool MovementSegment::IsAligned(const MovementSegment& nextSegment) const {
    return SamplePosition(nextSegment.start).Distance(nextSegment.from) < 0.001;
}

void MovementSegment::TryClampToNextSegment(const MovementSegment& nextSegment) {
    // A segment that ends before the next one starts is left whole, and the gap becomes a pause.
    if (end < nextSegment.start)
        return;
    if (!IsAligned(nextSegment))
        throw ArgumentError("Segments are not aligned.");
    end = nextSegment.start;
    to = nextSegment.from;
}

void MovementSegment::ClampEndTime(DateTime target) {
    if (start < target && target < end) {
        // Sample before moving `end`: the sample depends on it, and with the new end it would
        // return the old `to`.
        to = SamplePosition(target);
        end = target;
    }
}

void MovementSegment::ClampStartTime(DateTime target) {
    if (start < target && target < end) {
        // The same order matters here, as a moved `start` would make the sample return the old
        // `from`.
        from = SamplePosition(target);
        start = target;
    }
}

namespace MovementSegments {

const MovementSegment* GetCurrentSegment(std::span<const MovementSegment> segments, DateTime time) {
    // The search runs from the back and the comparison is strict. With starts at 0, 5 and 10
    // seconds, time 5 still finds the first segment, and time 0 finds none.
    const auto found = std::find_if(segments.rbegin(), segments.rend(),
                                    [time](const MovementSegment& segment) { return segment.start < time; });
    return found == segments.rend() ? nullptr : &*found;
}

std::optional<Vector3f> SamplePosition(std::span<const MovementSegment> segments, DateTime time) {
    if (const MovementSegment* current = GetCurrentSegment(segments, time))
        return current->SamplePosition(time);
    return std::nullopt;
}

void AdjustAndMergeSegments(std::vector<MovementSegment>& newSegments, MovementSegment* currentSegment, DateTime now) {
    // Shift first, because the current segment is cut at the path's shifted start.
    OffsetSegmentsToNow(newSegments, now);
    AdjustAndInsertCurrentSegment(currentSegment, newSegments);
}

void OffsetSegmentsToNow(std::vector<MovementSegment>& segments, DateTime now) {
    // A path that began 3 seconds ago moves 3 seconds later; one that starts in the future keeps
    // its times.
    const TimeSpan delay = std::max(now - First(segments).start, TimeSpan{});
    for (MovementSegment& segment : segments) {
        segment.start += delay;
        segment.end += delay;
    }
}

void AdjustAndInsertCurrentSegment(MovementSegment* currentSegment, std::vector<MovementSegment>& segments) {
    if (!currentSegment)
        return;
    // This changes the caller's segment too, not just the copy inserted below.
    currentSegment->TryClampToNextSegment(First(segments));
    // Catches a segment that ended early, which the clamp passes without checking its position.
    if (!currentSegment->IsAligned(First(segments)))
        throw ArgumentError("Not aligned");
    segments.insert(segments.begin(), *currentSegment);
}

} // namespace MovementSegments

} // namespace tolvaris
