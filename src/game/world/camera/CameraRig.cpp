/*
 * Places the camera in each late update and on enabling: the rig moves onto the followed object,
 * the zoom eases towards its target, the camera is aimed, and the lens shift is worked out from
 * that pose. OnUpdate only gathers wheel and pinch input into zoomTarget. Figures are measured as
 * if the picture did not slide, so the shift being worked out does not feed back into its own
 * measurement.
 */
#include "game/world/camera/CameraRig.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Rects.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/art/MeshOnScreen.h"
#include "game/chat/ChatMessagesView.h"
#include "game/ui/popups/PopupStack.h"

#include <utility>

namespace tolvaris {
namespace {

// Bounds the pairs that GetLength sums in a frame to 45.
constexpr std::size_t mostTouches = 10;
/// The zooms tried, from near to far, for one that frames both above the popups.
constexpr int zoomSteps = 40;

} // namespace

std::optional<Rect> CameraRig::FollowedOnScreen() const {
    const SceneObject* const hero = FollowTransform();
    if (!hero || !hero->IsActiveInHierarchy())
        return std::nullopt;
    std::optional<Rect> figure = FigureOnScreen(hero->Position());
    if (figure) {
        // FigureOnScreen leaves the slide out, so it is added back here. The shift is a share of
        // the height: 0.1 on a screen 1000 pixels high is 100 pixels.
        const Vec2 slide(0, targetCamera->LensShift() * targetCamera->PixelSize().y);
        figure = Rect{figure->min + slide, figure->max + slide};
    }
    return figure;
}

std::optional<Rect> CameraRig::FollowedAsDrawn() const {
    std::optional<Rect> drawn = FollowedOnScreen();
    if (!drawn)
        return drawn;
    for (const Ref<MeshRenderer>& renderer : FollowTransform()->GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->Object().IsActiveInHierarchy())
            continue;
        if (const std::optional<Rect> own = StandingMeshOnScreen(*renderer, *targetCamera))
            drawn = Union(*drawn, *own);
    }
    return drawn;
}

std::optional<Rect> CameraRig::FigureOnScreen(Vec3 feet, float from) const {
    if (!targetCamera->Object().IsActiveInHierarchy())
        return std::nullopt;
    // Taken along the camera's own right, so the figure keeps its full width from whichever side
    // it is seen.
    const Vec3 side = targetCamera->Object().Right() * heroHalfWidth;
    const Vec2 unslid(0, targetCamera->LensShift());
    std::optional<Rect> figure;
    for (const Vec3& corner : {Axis::up * from - side, Axis::up * heroTo + side}) {
        const Vec3 point = targetCamera->WorldToViewportPoint(feet + corner);
        // A point at or behind the camera has no usable projection, so one such corner voids the
        // whole figure.
        if (point.z <= 0)
            return std::nullopt;
        const Vec2 pixel = (Vec2(point) - unslid) * targetCamera->PixelSize();
        figure = figure ? Rect{glm::min(figure->min, pixel), glm::max(figure->max, pixel)} : Rect{pixel, pixel};
    }
    return figure;
}

void CameraRig::FindWhatCovers() {
    // The flag is set even when nothing is found, so the scenes are searched only once; popups and
    // chat may stay null, and callers test them.
    if (!std::exchange(lookedForPopups, true)) {
        popups = Scenes().Find<PopupStack>();
        chat = Scenes().Find<ChatMessagesView>();
    }
}

// Callers make sure that popups is set. A popup beside the figure, or just touching its column,
// does not count. A face whose top is at 400 gives 412 with a gap of 12; no face gives 0.
float CameraRig::FloorUnder(const Rect& figure) const {
    float floor = 0;
    for (const Rect& face : OpenPopupFaces(popups->Object()))
        if (face.min.x < figure.max.x && face.max.x > figure.min.x)
            floor = std::max(floor, face.max.y + popupGap);
    return floor;
}

float CameraRig::WantedLensShift() {
    FindWhatCovers();
    const float height = targetCamera->PixelSize().y;
    // Written this way round so that NaN fails too; the height is a divisor below.
    if (!(height > 0))
        return 0;
    const SceneObject* const hero = FollowTransform();
    // With a height of 1000 and a clearance of 0.08, a head at 700 may rise 220, up to 920. Feet
    // at 300 over a floor of 412 need 112.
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
    // When there is nothing to measure against, returning the current shift holds the picture
    // still.
    if (!popups || !figure)
        return lensShift;
    const float floor = FloorUnder(*figure);
    float slide = std::min(needed(floor, *figure), most(*figure));
    const std::optional<Rect> followed = hero ? FigureOnScreen(hero->Position(), 0) : std::nullopt;
    // The hero comes along where he fits beside the one kept in sight, without pushing either under the HUD.
    if (followed) {
        const Rect both = Union(*figure, *followed);
        // If the figure needs 112 and the hero 150, both rise 150 when there is room for it; with
        // room for only 130, the slide stays at 112 and the hero is left out.
        if (const float lift = std::max({slide, needed(floor, *followed), heroSlide}); lift <= most(both))
            slide = lift;
    }
    return slide / height;
}

// Fit depends on the projection, so each zoom is tried by really aiming the camera and measuring.
// The pose is put back afterwards, because Place eases towards the result instead of jumping to
// it.
float CameraRig::ZoomToKeepAbovePopups(float zoom) {
    FindWhatCovers();
    const SceneObject* const hero = FollowTransform();
    const float height = targetCamera->PixelSize().y;
    if (!keptAbovePopups || !popups || !hero || !(height > 0))
        return zoom;
    SceneObject& eye = targetCamera->Object();
    const Vec3 position = eye.LocalPosition();
    const Quat rotation = eye.Rotation();
    const float fieldOfView = targetCamera->FieldOfView();
    float fitting = 1;
    for (int step = 0; step <= zoomSteps; ++step) {
        // From zoom 0.2 the steps are 0.02 apart and end at 1. They run from near to far, so the
        // first fit is the nearest.
        const float tried = Lerp(Clamp01(zoom), 1.0f, static_cast<float>(step) / zoomSteps);
        Aim(tried);
        const std::optional<Rect> figure = FigureOnScreen(*keptAbovePopups);
        const std::optional<Rect> followed = FigureOnScreen(hero->Position(), 0);
        // A figure that cannot be measured ends the search at the zoom being tried.
        if (!figure || !followed) {
            fitting = tried;
            break;
        }
        const Rect both = Union(*figure, *followed);
        // With a height of 1000, a clearance of 0.08 and a floor of 412, the two may take up 508
        // pixels together.
        if (both.Height() <= (1 - topClearance) * height - FloorUnder(both)) {
            fitting = tried;
            break;
        }
    }
    // Undoes the three things that Aim changes.
    eye.SetLocalPosition(position);
    eye.SetRotation(rotation);
    targetCamera->SetFieldOfView(fieldOfView);
    return fitting;
}

void CameraRig::OnUpdate() {
    const Input& input = GetPlatform().GetInput();
    zoomTarget = Clamp01(zoomTarget + zoomScrollSpeed * input.WheelDelta());

    const auto touches = input.Touches().first(std::min(input.Touches().size(), mostTouches));
    const float length = GetLength(touches);
    // Lengths are compared only while the number of touches stays the same; otherwise a finger put
    // down or lifted would make the sum, and with it the zoom, jump.
    if (touches.size() == lastFrameCount)
        zoomTarget = Clamp01(zoomTarget + (length - lastLength) * zoomTouchSpeed);
    lastLength = length;
    lastFrameCount = touches.size();
}

float CameraRig::GetLength(std::span<const Touch> touches) const {
    float length = 0;
    // Starting j after i counts each pair once; fewer than two touches give 0.
    for (std::size_t i = 0; i < touches.size(); ++i)
        for (std::size_t j = i + 1; j < touches.size(); ++j)
            length += glm::length(targetCamera->ScreenToViewportPoint(touches[i].position - touches[j].position));
    return length;
}

void CameraRig::Aim(float zoom) {
    SceneObject& eye = targetCamera->Object();
    eye.SetLocalPosition(CameraOffset(zoom));
    // The rotation is worked out from the eye's new position, so the position has to be set first.
    eye.SetRotation(LookRotation(offsetRoot->Position() - eye.Position()));
    targetCamera->SetFieldOfView(fovCurve.Evaluate(zoom));
}

void CameraRig::Place() {
    if (followTransform)
        Object().SetPosition(followTransform->Position());
    // zoomTarget itself is left alone, so the player's zoom returns once nobody is kept above the
    // popups.
    const float wantedZoom = keptAbovePopups ? ZoomToKeepAbovePopups(zoomTarget) : zoomTarget;
    currentZoom = Lerp(currentZoom, wantedZoom, DeltaTime() * zoomSpeed);
    Aim(currentZoom);
    // Measured from where the camera stands now, so the slide is worked out before it is set.
    lensShift = Lerp(lensShift, WantedLensShift(), DeltaTime() * zoomSpeed);
    // Easing only creeps towards 0, so a tiny remainder is cut off.
    if (std::abs(lensShift) < 1e-4f && !keptAbovePopups)
        lensShift = 0;
    targetCamera->SetLensShift(lensShift);
}

void CameraRig::DrawGuides(DebugLines& lines) const {
    constexpr int steps = 100;
    std::vector<Vec3> path;
    // Both ends are included, which makes 101 points, each turned from the rig's space into the
    // world's.
    for (int step = 0; step <= steps; ++step)
        path.push_back(Object().TransformPoint(CameraOffset(static_cast<float>(step) / steps)));
    lines.AddPath(path, false);
}

} // namespace tolvaris
