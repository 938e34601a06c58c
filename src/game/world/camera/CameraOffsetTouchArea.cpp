/*
 * Turns drags over the ground into a wanted offset, which OnUpdate clamps to the bounds and eases
 * the target towards. Pointer events only change targetPosition and lastPos. In each update a
 * moving joystick clears the pan first, and an override then replaces whatever is left.
 */
#include "game/world/camera/CameraOffsetTouchArea.h"

#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"

namespace tolvaris {

void CameraOffsetTouchArea::OverrideTargetPosition(Vec3 point) {
    targetPositionOverride =
        overrideAdjustmentFactor * (target->LocalPosition() + target->InverseTransformPoint(point));
}

void CameraOffsetTouchArea::ResetOverrideTargetPosition() {
    targetPositionOverride.reset();
    targetPosition = Vec3(0);
}

std::optional<Vec3> CameraOffsetTouchArea::GetWorldMousePosition(Vec2 screenPoint) const {
    const Camera* camera = Camera::Main(Scenes());
    if (!camera)
        return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    if (ray.direction.y >= 0)
        return std::nullopt;
    // From height 10 with a direction y of -0.5, the ground lies 20 along the ray.
    return ray.PointAt(-ray.origin.y / ray.direction.y);
}

void CameraOffsetTouchArea::OnPointerDown(const Pointer& pointer) {
    ResetOverrideTargetPosition();
    lastPos[pointer.id] = pointer.position;
}

void CameraOffsetTouchArea::OnDrag(const Pointer& pointer) {
    // A drag with no recorded press starts from its own position, so its first event moves
    // nothing.
    Vec2& last = lastPos.try_emplace(pointer.id, pointer.position).first->second;
    const auto previous = GetWorldMousePosition(std::exchange(last, pointer.position));
    const auto current = GetWorldMousePosition(pointer.position);
    // The pan runs against the drag. Dividing by the touches held keeps two fingers that each move
    // 1 from panning 2: each adds 0.5.
    if (previous && current)
        targetPosition -= (*current - *previous) * Vec3(1, 0, 1) / static_cast<float>(lastPos.size());
}

void CameraOffsetTouchArea::OnUpdate() {
    if (joystick->Direction() != Vec2(0))
        targetPosition = Vec3(0);
    targetPosition = targetPositionOverride.value_or(targetPosition);
    targetPosition.x = glm::clamp(targetPosition.x, -bounds.x, bounds.x);
    targetPosition.z = glm::clamp(targetPosition.z, -bounds.y, bounds.y);

    const Vec3 position = Lerp(target->LocalPosition(), targetPosition, DeltaTime() * smoothSpeed);
    target->SetLocalPosition(position);
    target->SetLocalEulerAngles({glm::clamp(-glm::length(position) * rotateX, -maxRotateX, maxRotateX),
                                 glm::clamp(-position.x * rotateY, -maxRotateY, maxRotateY), 0});
}

} // namespace tolvaris
