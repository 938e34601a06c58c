#pragma once

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Widget.h"

namespace tolvaris {

/// A stick that appears wherever a finger lands in its rectangle, and follows that one finger.
class Joystick : public Graphic, public IPressHandler, public IDragHandler {
public:
    /// Of length 0 to 1.
    Vec2 Direction() const { return direction; }
    bool IsHeld() const { return heldBy.has_value(); }
    /// Acts as if the finger had been lifted; it steers again only after a new press.
    void LetGo();

    /// Where its ring is drawn, in pixels: where it waits, or under the finger that holds it.
    Rect RingScreenRect() const;

    void Paint(Painter& painter) override;

    void OnPointerDown(const Pointer& pointer) override;
    void OnPointerUp(const Pointer& pointer) override;
    bool DragsAtOnce() const override { return true; }
    void OnDrag(const Pointer& pointer) override;

protected:
    void OnDisabled() override { LetGo(); }

private:
    /// The middle of the ring, in its rectangle's units.
    Vec2 Base() const;
    float RingRadius() const { return radius + handleSize / 6; }

    /// How far the handle travels.
    float radius = 130;
    float handleSize = 120;
    /// Where it waits, in shares of the rectangle, and how clearly it shows there.
    Vec2 restPosition{0.5f, 0.25f};
    float restAlpha = 0.45f;

    std::optional<int> heldBy;
    Vec2 center{0};
    Vec2 direction{0};

    SCENE_MEMBERS(Joystick, Graphic, radius, handleSize, restPosition, restAlpha)
};

} // namespace tolvaris
