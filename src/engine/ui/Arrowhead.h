#pragma once

#include "engine/ui/Widget.h"

#include <array>

namespace tolvaris {

/// A pointer: a triangle whose base is the top edge of its rectangle and whose point lies at `tip`, in its own units
/// from the middle of its lower edge. With a border, its two slanted sides are drawn in the border's colour and its
/// base is left open and reaches up over the border's width and a unit more, so that it joins the bordered box that it
/// hangs from, drawn before it, without a seam.
class Arrowhead : public Graphic {
public:
    Vec2 Tip() const { return tip; }
    void SetTip(Vec2 value) { Change(tip, value); }
    /// The ends of its base, left and right, and its point, on the screen, in pixels.
    std::array<Vec2, 3> ScreenCorners();

    void Paint(Painter& painter) override;

private:
    /// The ends of its base, left and right, and its point, in its own units.
    std::array<Vec2, 3> Corners() const;

    Vec2 tip{0};
    float border = 0;
    Color borderColor;

    SCENE_MEMBERS(Arrowhead, Graphic, tip, border, borderColor)
};

} // namespace tolvaris
