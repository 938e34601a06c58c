#pragma once

#include "engine/platform/Math.h"

namespace tolvaris {

class AreaData;
class DebugLines;
class WorldObjectVisualBase;

/// An area's outline, and how it judges a point of the ground: green are the edges that count toward "inside", and the
/// point if it is. A cyan line leads to the outline at its knots' height, a magenta one to the area's closest point.
void DrawAreaGuides(DebugLines& lines, const AreaData& area, Vec3 point);

/// A square at a model's height, and circles for its selection ring and its shadow.
void DrawVisualGuides(DebugLines& lines, const WorldObjectVisualBase& visual);

} // namespace tolvaris
