#include "game/world/camera/CameraRig.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"

namespace tolvaris {
namespace {

constexpr std::size_t mostTouches = 10;

/// The hero from the boots to the hair, in metres above the feet and to either side: the head is large.
constexpr float heroFrom = 0.3f, heroTo = 2.3f, heroHalfWidth = 0.5f;

} // namespace

std::optional<Rect> CameraRig::FollowedOnScreen() const {
    const SceneObject* const hero = FollowTransform();
    if (!hero || !hero->IsActiveInHierarchy() || !targetCamera->Object().IsActiveInHierarchy())
        return std::nullopt;
    const Vec3 side = targetCamera->Object().Right() * heroHalfWidth;
    std::optional<Rect> figure;
    for (const Vec3& corner : {Axis::up * heroFrom - side, Axis::up * heroTo + side}) {
        const Vec3 point = targetCamera->WorldToViewportPoint(hero->Position() + corner);
        if (point.z <= 0)
            return std::nullopt;
        const Vec2 pixel = Vec2(point) * targetCamera->PixelSize();
        figure = figure ? Rect{glm::min(figure->min, pixel), glm::max(figure->max, pixel)} : Rect{pixel, pixel};
    }
    return figure;
}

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
