#pragma once

#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/ui/Widget.h"

namespace tolvaris {

class Canvas;

/// A camera as it puts world canvases on the screen, read from it once: for the many marks measured in one go, while
/// neither the camera nor the screen changes.
struct CanvasSight {
    explicit CanvasSight(const Camera& camera);

    CameraView view;
    ScreenProjection projection;
};

/// Keeps a world canvas, such as a mark over someone's head, whole on the screen. Where the screen's edge would cut it,
/// it slides in as far as that, so long as its middle is on the screen; while its middle lies beyond the edge, it is
/// not seen at all.
class StaysWholeOnScreen final : public Widget {
public:
    /// Where the canvas that holds this rectangle is drawn by the camera, in pixels.
    static Rect OnScreen(RectTransform& rect, const Camera& camera);
    /// The same, with the canvas that holds it already found.
    static Rect OnScreen(RectTransform& rect, const Canvas& canvas, const Camera& camera);
    /// The same under a camera as `sight` read it.
    static Rect OnScreen(RectTransform& rect, const Canvas& canvas, const CanvasSight& sight);

    /// False while the edge would cut it wherever it slid.
    bool IsShown() const { return shown; }
    void Affect(PaintState& state) const override;

private:
    /// After the camera has moved.
    void OnLateUpdate() override;
    void OnDisabled() override;

    /// Kept free between it and the screen's edge, in units of a screen canvas.
    float margin = 28;
    SCENE_MEMBERS(StaysWholeOnScreen, Widget, margin)

    /// How far it was slid last, in its parent's space: taken back before each look, so that it never wanders.
    Vec3 slid{0};
    bool shown = true;
};

} // namespace tolvaris
