#include "game/hero/StageFraming.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace tolvaris {

std::optional<Rect> StageFraming::Shown() const {
    if (!IsActiveAndEnabled() || frame->IsDestroyed() || !frame->Object().IsActiveInHierarchy())
        return std::nullopt;
    const Rect box = frame->ScreenRect();
    return box.IsEmpty() ? std::nullopt : std::optional(box);
}

void StageFraming::OnLateUpdate() {
    SceneObject& eye = camera->Object();
    const float screenHeight = camera->PixelSize().y;
    const float distance = glm::distance(eye.Position(), subject->Position());
    const Rect box = frame->ScreenRect();
    if (box.IsEmpty() || screenHeight <= 0 || distance <= 0)
        return;

    const float halfSlope = subjectHeight / 2 / distance * screenHeight / box.Height();
    const float heightAboveMiddle = box.Center().y / screenHeight * 2 - 1;
    camera->SetFieldOfView(2 * glm::degrees(std::atan(halfSlope)));
    eye.LookAt(subject->Position());
    eye.SetRotation(eye.Rotation() * FromEuler({glm::degrees(std::atan(heightAboveMiddle * halfSlope)), 0, 0}));
}

} // namespace tolvaris
