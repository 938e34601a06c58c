#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

#include <map>

namespace tolvaris {

class Joystick;

/// Pans the camera's target by dragging. The target glides back at a new touch, or when the joystick moves.
class CameraOffsetTouchArea final : public Component, public IPressHandler, public IDragHandler {
public:
    /// Holds the target on a point of the world, whatever is dragged.
    void OverrideTargetPosition(Vec3 point);
    /// Also drops the pan.
    void ResetOverrideTargetPosition();
    /// The point at height 0 under a pixel; none for one at or above the horizon.
    std::optional<Vec3> GetWorldMousePosition(Vec2 screenPoint) const;

    void OnPointerDown(const Pointer& pointer) override;
    void OnPointerUp(const Pointer& pointer) override { lastPos.erase(pointer.id); }
    void OnDrag(const Pointer& pointer) override;

private:
    void OnUpdate() override;
    void OnDisabled() override { lastPos.clear(); }

    Ref<Joystick> joystick;
    Ref<SceneObject> target;
    /// Degrees of tilt for each unit of offset, and their limits.
    float rotateX = 0, rotateY = 0, maxRotateX = 0, maxRotateY = 0;
    /// How far it pans along x and z.
    Vec2 bounds{0};
    float smoothSpeed = 5;
    float overrideAdjustmentFactor = 1;
    SCENE_MEMBERS(CameraOffsetTouchArea, Component, joystick, target, rotateX, rotateY, maxRotateX, maxRotateY, bounds,
                  smoothSpeed, overrideAdjustmentFactor)

    Vec3 targetPosition{0};
    std::optional<Vec3> targetPositionOverride;
    std::map<int, Vec2> lastPos;
};

} // namespace tolvaris
