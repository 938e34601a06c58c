#pragma once

#include "domain/movement/Vector3f.h"

#include <span>

namespace tolvaris {

/// Whether a ray from `point` toward -z crosses the edge from `from` to `to`; heights are ignored. The edge's x range
/// is open at its larger end, so that a ray through a knot crosses the outline once, and an edge along z is never
/// crossed. The game and the server both place a position in an area by it, so a point on an edge falls on the same
/// side for both.
bool CrossesBelow(Vector3f from, Vector3f to, Vector3f point);

/// Whether the closed outline through the knots, whose first edge runs from the last knot to the first, holds the
/// point: an odd number of its edges cross below it. Heights are ignored; no knots hold no point.
bool OutlineHolds(std::span<const Vector3f> knots, Vector3f point);

} // namespace tolvaris
