#pragma once

#include "engine/anim/Curve.h"
#include "engine/platform/Input.h"
#include "engine/scene/Component.h"

#include <optional>

namespace tolvaris {

class Camera;
class ChatMessagesView;
class DebugLines;
class PopupStack;

/// Follows an object from above and behind. One zoom value from 0 to 1, which the wheel and pinching change, gives the
/// camera's height, distance and field of view.
class CameraRig final : public Component {
public:
    void SetFollowTransform(SceneObject* follow) { followTransform = follow; }
    SceneObject* FollowTransform() const { return followTransform.Get(); }
    Camera& TargetCamera() const { return *targetCamera; }
    /// Where the followed hero stands on the screen, in pixels, from the boots to the hair; none while it or the
    /// camera is off, or it is behind the camera.
    std::optional<Rect> FollowedOnScreen() const;
    /// That, grown to all that is drawn of him, by the corners of his meshes: the hair, the weapon and the cape that
    /// stand out of his figure too, but not what lies flat on the ground.
    std::optional<Rect> FollowedAsDrawn() const;
    /// A second override before the reset keeps the zoom from before the first, which the reset gives back.
    void SetZoomOverride(float zoomOverride) {
        if (!zoomBeforeOverride)
            zoomBeforeOverride = zoomTarget;
        zoomTarget = zoomOverride;
    }
    void ResetZoomOverride() {
        if (zoomBeforeOverride)
            zoomTarget = *std::exchange(zoomBeforeOverride, std::nullopt);
    }
    /// While one stands here, the picture slides up, as a lens does without the camera turning, until that one shows
    /// above the open popups, and the followed hero too; where the two do not fit between the popups and the top of
    /// the screen, the camera draws back until they do. None lets it slide and draw in again. The open chat window
    /// lifts the followed hero in the same way, so that he stands whole above it.
    void KeepAbovePopups(std::optional<Vec3> standing) { keptAbovePopups = standing; }
    /// The sum of the distances between every two touches, in shares of the view.
    float GetLength(std::span<const Touch> touches) const;
    /// Shows the camera's path over the whole zoom.
    void DrawGuides(DebugLines& lines) const;

private:
    /// The hero from the boots to the hair, in metres above the feet and to either side: the head is large.
    static constexpr float heroFrom = 0.3f, heroTo = 2.3f, heroHalfWidth = 0.5f;

    void OnUpdate() override;
    void OnLateUpdate() override { Place(); }
    void OnEnabled() override { Place(); }
    void Place();
    /// Stands the camera where `zoom` puts it.
    void Aim(float zoom);
    /// The nearest zoom, no nearer than `zoom`, at which the one kept above the popups and the hero, from his boots to
    /// his hair, fit between the popups under them and the HUD's bars; the farthest where none does.
    float ZoomToKeepAbovePopups(float zoom);
    /// The top of the open popups that lie under `figure`'s column, and the gap kept above them.
    float FloorUnder(const Rect& figure) const;
    void FindWhatCovers();
    /// How far the picture should slide up now, in screen heights, for the one kept above the popups and for the hero
    /// over the open chat window.
    float WantedLensShift();
    /// Where one standing at `feet` shows, in pixels, from `from` metres above them to the hair, as if the picture did
    /// not slide.
    std::optional<Rect> FigureOnScreen(Vec3 feet, float from = heroFrom) const;
    Vec3 CameraOffset(float zoom) const { return {0, heightCurve.Evaluate(zoom), -backCurve.Evaluate(zoom)}; }

    OptionalRef<SceneObject> followTransform;
    /// What the camera looks at.
    Ref<SceneObject> offsetRoot;
    Ref<Camera> targetCamera;
    Curve heightCurve, backCurve, fovCurve;
    float zoomSpeed = 5;
    float zoomScrollSpeed = 0.1f;
    float zoomTouchSpeed = 1;
    float zoomTarget = 0;
    float currentZoom = 0;
    /// The share of the screen's height at the top, where the HUD's bars are, that a figure slid up keeps out of; and
    /// the pixels kept free between its boots and a popup.
    float topClearance = 0.08f;
    float popupGap = 12;
    SCENE_MEMBERS(CameraRig, Component, followTransform, offsetRoot, targetCamera, heightCurve, backCurve, fovCurve,
                  zoomSpeed, zoomScrollSpeed, zoomTouchSpeed, zoomTarget, currentZoom, topClearance, popupGap)

    std::size_t lastFrameCount = 0;
    float lastLength = 0;
    std::optional<float> zoomBeforeOverride;
    std::optional<Vec3> keptAbovePopups;
    float lensShift = 0;
    Ref<PopupStack> popups;
    Ref<ChatMessagesView> chat;
    bool lookedForPopups = false;
};

} // namespace tolvaris
