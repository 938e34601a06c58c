#include "game/world/camera/CameraRig.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/scene/SceneManager.h"
#include "game/chat/ChatMessagesView.h"
#include "game/ui/popups/PopupStack.h"

#include <utility>

namespace tolvaris {
namespace {

constexpr std::size_t mostTouches = 10;

} // namespace

std::optional<Rect> CameraRig::FollowedOnScreen() const {
    const SceneObject* const hero = FollowTransform();
    if (!hero || !hero->IsActiveInHierarchy())
        return std::nullopt;
    std::optional<Rect> figure = FigureOnScreen(hero->Position());
    if (figure) {
        const Vec2 slide(0, targetCamera->LensShift() * targetCamera->PixelSize().y);
        figure = Rect{figure->min + slide, figure->max + slide};
    }
    return figure;
}

std::optional<Rect> CameraRig::FigureOnScreen(Vec3 feet, float from) const {
    if (!targetCamera->Object().IsActiveInHierarchy())
        return std::nullopt;
    const Vec3 side = targetCamera->Object().Right() * heroHalfWidth;
    const Vec2 unslid(0, targetCamera->LensShift());
    std::optional<Rect> figure;
    for (const Vec3& corner : {Axis::up * from - side, Axis::up * heroTo + side}) {
        const Vec3 point = targetCamera->WorldToViewportPoint(feet + corner);
        if (point.z <= 0)
            return std::nullopt;
        const Vec2 pixel = (Vec2(point) - unslid) * targetCamera->PixelSize();
        figure = figure ? Rect{glm::min(figure->min, pixel), glm::max(figure->max, pixel)} : Rect{pixel, pixel};
    }
    return figure;
}

float CameraRig::WantedLensShift() {
    if (!std::exchange(lookedForPopups, true)) {
        popups = Scenes().Find<PopupStack>();
        chat = Scenes().Find<ChatMessagesView>();
    }
    const float height = targetCamera->PixelSize().y;
    if (!(height > 0))
        return 0;
    const SceneObject* const hero = FollowTransform();
    const auto most = [&](const Rect& shown) { return std::max(0.0f, (1 - topClearance) * height - shown.max.y); };
    const auto needed = [](float floor, const Rect& shown) { return std::max(0.0f, floor - shown.min.y); };
    // Over the open chat window the hero stands whole, down to the soles of his boots.
    float heroSlide = 0;
    if (const std::optional<Rect> whole = hero ? FigureOnScreen(hero->Position(), 0) : std::nullopt;
        whole && chat && !chat->IsDestroyed())
        if (const std::optional<Rect> window = chat->OpenWindowRect();
            window && window->min.x < whole->max.x && window->max.x > whole->min.x)
            heroSlide = std::min(needed(window->max.y + popupGap, *whole), most(*whole));
    if (!keptAbovePopups)
        return heroSlide / height;

    const std::optional<Rect> figure = FigureOnScreen(*keptAbovePopups);
    if (!popups || !figure)
        return lensShift;
    // The top of the popups that lie under the figure's column.
    float floor = 0;
    for (const Rect& face : OpenPopupFaces(popups->Object()))
        if (face.min.x < figure->max.x && face.max.x > figure->min.x)
            floor = std::max(floor, face.max.y + popupGap);
    float slide = std::min(needed(floor, *figure), most(*figure));
    const std::optional<Rect> followed = hero ? FigureOnScreen(hero->Position()) : std::nullopt;
    // The hero comes along where he fits beside the one kept in sight, without pushing that one under the HUD.
    if (followed)
        if (const float both = std::max({slide, needed(floor, *followed), heroSlide}); both <= most(*figure))
            slide = both;
    return slide / height;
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
    // Measured from where the camera stands now, so the slide is worked out before it is set.
    lensShift = Lerp(lensShift, WantedLensShift(), DeltaTime() * zoomSpeed);
    if (std::abs(lensShift) < 1e-4f && !keptAbovePopups)
        lensShift = 0;
    targetCamera->SetLensShift(lensShift);
}

void CameraRig::DrawGuides(DebugLines& lines) const {
    constexpr int steps = 100;
    std::vector<Vec3> path;
    for (int step = 0; step <= steps; ++step)
        path.push_back(Object().TransformPoint(CameraOffset(static_cast<float>(step) / steps)));
    lines.AddPath(path, false);
}

} // namespace tolvaris
