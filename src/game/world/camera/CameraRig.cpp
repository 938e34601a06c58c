#include "game/world/camera/CameraRig.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"

namespace tolvaris {
namespace {

constexpr std::size_t mostTouches = 10;

} // namespace

void CameraRig::OnUpdate() {
    const Input& input = GetPlatform().GetInput();
    zoomTarget = Clamp01(zoomTarget + zoomScrollSpeed * input.WheelDelta());

    const auto touches = input.Touches().first(std::min(input.Touches().size(), mostTouches));
    const float length = GetLength(touches);
    if (touches.size() == lastFrameCount)
        zoomTarget = Clamp01(zoomTarget + (length - lastLength) * zoomTouchSpeed);
    lastLength = length;
    lastFrameCount = touches.size();
}

float CameraRig::GetLength(std::span<const Touch> touches) const {
    float length = 0;
    for (std::size_t i = 0; i < touches.size(); ++i)
        for (std::size_t j = i + 1; j < touches.size(); ++j)
            length += glm::length(targetCamera->ScreenToViewportPoint(touches[i].position - touches[j].position));
    return length;
}

void CameraRig::Place() {
    currentZoom = Lerp(currentZoom, zoomTarget, DeltaTime() * zoomSpeed);
    if (followTransform)
        Object().SetPosition(followTransform->Position());
    SceneObject& eye = targetCamera->Object();
    eye.SetLocalPosition(CameraOffset(currentZoom));
    eye.SetRotation(LookRotation(offsetRoot->Position() - eye.Position()));
    targetCamera->SetFieldOfView(fovCurve.Evaluate(currentZoom));
}

void CameraRig::DrawGuides(DebugLines& lines) const {
    constexpr int steps = 100;
    std::vector<Vec3> path;
    for (int step = 0; step <= steps; ++step)
        path.push_back(Object().TransformPoint(CameraOffset(static_cast<float>(step) / steps)));
    lines.AddPath(path, false);
}

} // namespace tolvaris
