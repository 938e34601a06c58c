#pragma once

#include "engine/ui/Widget.h"

namespace tolvaris {

/// Hides what the children of its object have outside its rectangle, from the eye and from taps.
class Mask : public Widget {
public:
    const Insets& Padding() const { return padding; }
    void SetPadding(const Insets& value) { Change(padding, value); }
    /// How far from the left and right, and from the top and bottom edge, the children fade in.
    Vec2 Softness() const { return softness; }
    void SetSoftness(Vec2 value) { Change(softness, value); }

    std::optional<ChildClip> ClipOfChildren() const override {
        if (!IsEnabled())
            return std::nullopt;
        return ChildClip{padding.Shrink(GetRectTransform().LastRect()),
                         {softness.x, softness.y, softness.x, softness.y}};
    }

private:
    Insets padding;
    Vec2 softness{0};

    SCENE_MEMBERS(Mask, Widget, padding, softness)
};

} // namespace tolvaris
