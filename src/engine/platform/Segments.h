#pragma once

#include "engine/platform/Math.h"

namespace tolvaris {

/// Whether the segment from `from` to `to` passes through `rect`. One that runs along a max side of the rect lies
/// outside it, as a point on that side does for `Rect::Contains`.
bool SegmentCrosses(Vec2 from, Vec2 to, const Rect& rect);
/// The same, its sides included.
bool SegmentMeetsRect(Vec2 from, Vec2 to, const Rect& rect);
/// Whether the segment from `from` to `to` passes through the box from `min` to `max`, its sides included.
bool SegmentMeetsBox(Vec3 from, Vec3 to, Vec3 min, Vec3 max);

} // namespace tolvaris
