#pragma once

#include "engine/ui/Canvas.h"

#include <functional>

// Walks over the widgets of one canvas, which must be laid out. They pass over what is off, scaled to nothing or
// scrolled out of view.

namespace tolvaris {

/// A widget's object as a player sees it.
struct VisibleWidget {
    RectTransform& rect;
    /// What its masks leave of it, in pixels.
    Rect screenRect;
    /// 0 for a canvas.
    int depth = 0;
};

void PaintCanvas(Canvas& canvas, Painter& painter);
/// The topmost object that takes a tap at this pixel, or null.
SceneObject* HitTestCanvas(Canvas& canvas, Vec2 pixel);
/// In painting order. Leaves out what is off the screen or faded out by a group.
void VisitVisibleWidgets(Canvas& canvas, const std::function<void(const VisibleWidget&)>& visit);

} // namespace tolvaris
