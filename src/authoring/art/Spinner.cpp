/*
 * Turns pointer movement into a velocity that rotates an object on each update and fades by the
 * friction in force.
 */
#include "authoring/art/Spinner.h"

namespace tolvaris {

void Spinner::OnBeginDrag(const Pointer& pointer) {
    lastAngle = AngleOf(pointer);
    friction = dragFriction;
}

void Spinner::OnDrag(const Pointer& pointer) {
    const float angle = AngleOf(pointer);
    // Sideways, a move from x = 100 to 110 at speed 0.1 changes the velocity by -1. Around the
    // widget, angles jump between 180 and -180, so a plain difference would not do.
    velocity += speed * (style == SpinStyle::Horizontal ? lastAngle - angle : DeltaAngle(lastAngle, angle));
    lastAngle = angle;
}

void Spinner::OnUpdate() {
    // Normalizing keeps rounding errors from building up over many small turns.
    if (const Ref<SceneObject> spun = toSpin.Lock(); spun && axis != Vec3(0))
        spun->SetLocalRotation(glm::normalize(spun->LocalRotation() * AngleAxis(velocity, axis)));
    velocity *= friction;
}

float Spinner::AngleOf(const Pointer& pointer) const {
    if (style == SpinStyle::Horizontal)
        return pointer.position.x;
    const Ref<SceneObject> spun = toSpin.Lock();
    const Vec2 arm = pointer.position - (spun ? Vec2(spun->Position()) : Vec2(0));
    return glm::degrees(std::atan2(arm.y, arm.x));
}

} // namespace tolvaris
