/*
 * Evaluates and looks up the tracks of a spline, and builds straight splines from points.
 */
#include "authoring/splines/Spline.h"

#include <algorithm>

namespace tolvaris {

void SplineTrack::OnLoaded() {
    // Evaluate searches by halves and needs this order, so a track built in code must be given its
    // points sorted.
    std::ranges::sort(points, {}, &DataPoint::index);
}

float SplineTrack::Evaluate(float t) const {
    if (points.empty())
        return 0;
    // Finds the first point beyond t, so the two indices blended below always differ. Where two
    // points share an index, the later one's value holds from there on.
    const auto next = std::ranges::upper_bound(points, t, {}, &DataPoint::index);
    if (next == points.begin())
        return next->value;
    const DataPoint& previous = *std::prev(next);
    if (next == points.end())
        return previous.value;
    return Lerp(previous.value, next->value, InverseLerp(previous.index, next->index, t));
}

Spline Spline::Through(std::span<const Vec3> points, bool isClosed) {
    Spline spline{.closed = isClosed};
    for (const Vec3& point : points)
        spline.knots.push_back({.position = point});
    return spline;
}

SplineTrackPtr Spline::FindTrack(std::string_view name) const {
    const auto found = std::ranges::find_if(tracks, [&](const auto& track) { return track && track->name == name; });
    return found != tracks.end() ? *found : nullptr;
}

} // namespace tolvaris
