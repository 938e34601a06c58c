#pragma once

#include "engine/platform/Rects.h"

namespace tolvaris {

/// Whether `inner` lies within `outer`, touching its edges or not.
inline bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

} // namespace tolvaris
