/*
 * Keeps a set of rectangles in the widget's own units and paints a dim over the whole widget, then
 * a blurred box around each of them.
 */
#include "game/ui/widgets/ShadeAround.h"

#include "engine/ui/Painter.h"

namespace tolvaris {

void ShadeAround::SetShapes(const std::vector<Rect>& pixels, float value) {
    RectTransform& own = GetRectTransform();
    shapes.clear();
    for (const Rect& shape : pixels) {
        // The conversion may turn an axis round, so the corners are sorted again into least and
        // greatest.
        const Vec2 a = own.ScreenToLocal(shape.min), b = own.ScreenToLocal(shape.max);
        shapes.push_back({glm::min(a, b), glm::max(a, b)});
    }
    opacity = Clamp01(value);
}

void ShadeAround::Paint(Painter& painter) {
    if (opacity <= 0)
        return;
    if (dim > 0)
        painter.DrawBox(GetRectTransform().LastRect(), {.color = color.WithAlpha(dim * opacity)});
    // The blur straddles the box's edge: the box reaches half of it beyond the darkest band.
    const float reach = spread + softness / 2;
    // With a spread of 32 and a softness of 96 the reach is 80: fully dark up to 32 from the
    // shape, faded out at 128.
    for (const Rect& shape : shapes)
        painter.DrawBox({shape.min - reach, shape.max + reach},
                        {.color = color.WithAlpha(color.a * opacity), .radius = radius + reach, .blur = softness});
}

} // namespace tolvaris
