/*
 * Steers by the offset of one finger from the place where it landed. Pressing stores the finger's
 * id and that place, dragging turns the offset into a direction, and lifting the finger or
 * disabling the stick clears both id and direction. Painting and the screen rectangle share Base,
 * so they agree on where the ring is.
 */
#include "engine/ui/Joystick.h"

#include "engine/ui/Painter.h"

namespace tolvaris {

void Joystick::LetGo() {
    heldBy.reset();
    direction = Vec2(0);
}

void Joystick::OnPointerDown(const Pointer& pointer) {
    // While one finger holds the stick, further ones neither move its centre nor take it over.
    if (heldBy)
        return;
    heldBy = pointer.id;
    center = GetRectTransform().ScreenToLocal(pointer.position);
}

void Joystick::OnPointerUp(const Pointer& pointer) {
    // An empty `heldBy` equals no id, so a stray release changes nothing.
    if (heldBy == pointer.id)
        LetGo();
}

void Joystick::OnDrag(const Pointer& pointer) {
    if (heldBy != pointer.id)
        return;
    const Vec2 way = GetRectTransform().ScreenToLocal(pointer.position) - center;
    // With a radius of 130, a finger 65 units away gives length 0.5 and one 260 away gives 1. The
    // 1.0 keeps a radius of 0 from dividing by zero.
    direction = way / std::max({glm::length(way), radius, 1.0f});
}

Vec2 Joystick::Base() const {
    const Rect rect = GetRectTransform().LastRect();
    return heldBy ? center : rect.min + rect.Size() * restPosition;
}

Rect Joystick::RingScreenRect() const {
    const SceneObject& object = GetRectTransform().Object();
    const Vec2 base = Base();
    const Vec2 a(object.TransformPoint(Vec3(base - RingRadius(), 0))),
        b(object.TransformPoint(Vec3(base + RingRadius(), 0)));
    // A flip or a turn can swap the two corners, so they are put in order again.
    return {glm::min(a, b), glm::max(a, b)};
}

void Joystick::Paint(Painter& painter) {
    const Vec2 base = Base();
    const float alpha = Alpha() * (heldBy ? 1 : restAlpha);
    if (alpha <= 0)
        return;
    const float baseRadius = RingRadius();
    painter.DrawBox({base - baseRadius, base + baseRadius}, {.color = {0.04f, 0.05f, 0.1f, 0.35f * alpha},
                                                             .radius = baseRadius,
                                                             .border = 5,
                                                             .borderColor = GetColor().WithAlpha(0.6f * alpha)});
    const Vec2 handle = base + direction * radius;
    painter.DrawBox({handle - handleSize / 2, handle + handleSize / 2},
                    {.color = GetColor().WithAlpha(alpha),
                     .bottomColor = (GetColor() * 0.78f).WithAlpha(alpha),
                     .radius = handleSize});
}

} // namespace tolvaris
