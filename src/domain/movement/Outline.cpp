/*
 * Tests whether a point lies in a closed outline by counting the edges that cross below it.
 */
#include "domain/movement/Outline.h"

#include <algorithm>

namespace tolvaris {

bool CrossesBelow(Vector3f from, Vector3f to, Vector3f point) {
    // An edge along z has equal bounds and returns here, before the division by its zero width.
    if (point.x < std::min(from.x, to.x) || point.x >= std::max(from.x, to.x))
        return false;
    const float t = std::clamp((point.x - from.x) / (to.x - from.x), 0.0f, 1.0f);
    return from.z + (to.z - from.z) * t < point.z;
}

bool OutlineHolds(std::span<const Vector3f> knots, Vector3f point) {
    if (knots.empty())
        return false;
    int crossings = 0;
    Vector3f previous = knots.back();
    for (const Vector3f& knot : knots) {
        crossings += CrossesBelow(previous, knot, point) ? 1 : 0;
        previous = knot;
    }
    return crossings % 2 == 1;
}

} // namespace tolvaris
