#pragma once

#include "engine/platform/Math.h"

namespace tolvaris {

/// The least rect that holds both.
inline Rect Union(const Rect& a, const Rect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// `rect` moved by `by`.
inline Rect Moved(const Rect& rect, Vec2 by) {
    return {rect.min + by, rect.max + by};
}

/// `rect` with `by` more on every side, or less where `by` is below 0.
inline Rect Grown(const Rect& rect, float by) {
    return {rect.min - by, rect.max + by};
}

/// `rect` grown or shrunk to `scale` of its size about its centre.
inline Rect ScaledAboutCenter(const Rect& rect, float scale) {
    const Vec2 center = rect.Center(), half = 0.5f * scale * (rect.max - rect.min);
    return {center - half, center + half};
}

} // namespace tolvaris
