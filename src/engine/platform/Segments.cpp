#include "engine/platform/Segments.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvaris {
namespace {

/// Narrows the share of the segment that lies between each pair of sides in turn. A segment square to an axis lies
/// between that pair of sides throughout or nowhere; `holdsMax` says whether it does on the max side itself.
template <class Vector>
bool SegmentMeets(Vector from, Vector to, Vector min, Vector max, bool holdsMax) {
    const Vector along = to - from;
    float enter = 0, leave = 1;
    for (int axis = 0; axis < Vector::length(); ++axis) {
        if (std::abs(along[axis]) < 1e-6f) {
            if (from[axis] < min[axis] || (holdsMax ? from[axis] > max[axis] : from[axis] >= max[axis]))
                return false;
            continue;
        }
        float near = (min[axis] - from[axis]) / along[axis], far = (max[axis] - from[axis]) / along[axis];
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave)
            return false;
    }
    return true;
}

} // namespace

bool SegmentCrosses(Vec2 from, Vec2 to, const Rect& rect) {
    return SegmentMeets(from, to, rect.min, rect.max, false);
}

bool SegmentMeetsRect(Vec2 from, Vec2 to, const Rect& rect) {
    return SegmentMeets(from, to, rect.min, rect.max, true);
}

bool SegmentMeetsBox(Vec3 from, Vec3 to, Vec3 min, Vec3 max) {
    return SegmentMeets(from, to, min, max, true);
}

} // namespace tolvaris
