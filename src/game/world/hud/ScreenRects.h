#pragma once

#include "engine/platform/Math.h"

namespace tolvaris {

/// `rect` with `by` more on every side, or less where `by` is below 0.
inline Rect Grown(const Rect& rect, float by) {
    return {rect.min - by, rect.max + by};
}

/// The least rect that holds both.
inline Rect Union(const Rect& a, const Rect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// Whether `inner` lies within `outer`, touching its edges or not.
inline bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

} // namespace tolvaris
