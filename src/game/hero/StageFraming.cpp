/*
 * Works out the camera's field of view and rotation afresh in each late update from the frame's
 * current rectangle, and measures on request where the frame and the figure's meshes lie.
 * `FigureDrawn` builds on `Shown`, so it reports nothing while the frame is hidden or empty.
 */
#include "game/hero/StageFraming.h"

#include "engine/platform/Rects.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/art/MeshOnScreen.h"

namespace tolvaris {

std::optional<Rect> StageFraming::Shown() const {
    if (!IsActiveAndEnabled() || frame->IsDestroyed() || !frame->Object().IsActiveInHierarchy())
        return std::nullopt;
    const Rect box = frame->ScreenRect();
    return box.IsEmpty() ? std::nullopt : std::optional(box);
}

std::optional<Rect> StageFraming::FigureDrawn() const {
    if (!Shown() || !figure || figure->IsDestroyed())
        return std::nullopt;
    // Grows to enclose each visible mesh, and stays empty if none yields a rectangle.
    std::optional<Rect> drawn;
    for (const Ref<MeshRenderer>& renderer : figure->GetComponentsInChildren<MeshRenderer>())
        if (renderer->IsEnabled() && renderer->Object().IsActiveInHierarchy())
            if (const std::optional<Rect> own = StandingMeshOnScreen(*renderer, *camera))
                drawn = drawn ? Union(*drawn, *own) : *own;
    return drawn;
}

void StageFraming::OnLateUpdate() {
    SceneObject& eye = camera->Object();
    const float screenHeight = camera->PixelSize().y;
    const float distance = glm::distance(eye.Position(), subject->Position());
    const Rect box = frame->ScreenRect();
    if (box.IsEmpty() || screenHeight <= 0 || distance <= 0)
        return;

    // A 2 m subject at 4 m, in a box half as high as the screen, gives 1 / 4 * 2 = 0.5: a field of
    // view of about 53 degrees.
    const float halfSlope = subjectHeight / 2 / distance * screenHeight / box.Height();
    const float heightAboveMiddle = box.Center().y / screenHeight * 2 - 1;
    camera->SetFieldOfView(2 * glm::degrees(std::atan(halfSlope)));
    eye.LookAt(subject->Position());
    // `LookAt` sets the rotation anew, so this tilt does not add up over frames. A box centred at
    // three quarters of the screen's height gives 0.5, which with a slope of 0.5 tilts by about 14
    // degrees.
    eye.SetRotation(eye.Rotation() * FromEuler({glm::degrees(std::atan(heightAboveMiddle * halfSlope)), 0, 0}));
}

} // namespace tolvaris
