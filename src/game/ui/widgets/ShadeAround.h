#pragma once

#include "engine/ui/Widget.h"

namespace tolvaris {

/// Darkens what lies behind things that stand out over the screen, such as cards or a popup: a soft band around each,
/// in which what they half cover does not read, over a flat dim of the whole screen where `dim` is set.
class ShadeAround final : public Widget {
public:
    /// Each shape in screen pixels. At `opacity` 0 nothing is painted.
    void SetShapes(const std::vector<Rect>& pixels, float opacity);
    /// In this widget's units, as painted.
    const std::vector<Rect>& Shapes() const { return shapes; }
    float Opacity() const { return opacity; }

private:
    void Paint(Painter& painter) override;

    Color color = Color::Black().WithAlpha(0.75f);
    /// How far around a shape it is darkest, in units.
    float spread = 32;
    /// Over how much further it fades out.
    float softness = 96;
    float radius = 40;
    /// The darkness over the whole widget, from 0 to 1.
    float dim = 0;
    SCENE_MEMBERS(ShadeAround, Widget, color, spread, softness, radius, dim)

    std::vector<Rect> shapes;
    float opacity = 0;
};

} // namespace tolvaris
