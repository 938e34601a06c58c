/*
 * Fits screen canvases to the window and gives world canvases their matrix. The fit is made on
 * loading, on enabling and in Refit, and a canvas stands in the Ui list from enabling to
 * disabling.
 */
#include "engine/ui/Canvas.h"

#include "engine/platform/Platform.h"
#include "engine/render/CameraView.h"
#include "engine/ui/UiSystem.h"

namespace tolvaris {

float Canvas::ScaleFor(Vec2 screenSize) {
    // The tighter side decides: 1080 by 2400 pixels give min(1, 1.25) = 1. The floor keeps
    // FitScreen from dividing by 0 when the window has no size.
    return std::max(std::min(screenSize.x / designWidth, screenSize.y / designHeight), 0.001f);
}

float Canvas::ScaleFactor() const {
    return ScaleFor(GetPlatform().ScreenSize());
}

void Canvas::Refit() {
    FitScreen();
    GetRectTransform().UpdateLayout();
}

void Canvas::FitScreen() {
    if (IsInWorld())
        return;
    const Vec2 screen = GetPlatform().ScreenSize();
    const float scale = ScaleFor(screen);
    GetRectTransform().SetWidth(screen.x / scale);
    GetRectTransform().SetHeight(screen.y / scale);

    const Vec3 inherited = Object().Parent() ? Object().Parent()->WorldScale() : Vec3(1);
    // Divides the parent's scale out, so that a unit measures `scale` pixels under a scaled parent
    // too.
    Object().SetLocalScale(scale / glm::max(inherited, 1e-6f));
    Object().SetPosition(Vec3(screen * GetRectTransform().Pivot(), 0));
}

Mat4 Canvas::ToWorld(const CameraView& view) const {
    Mat4 matrix = Object().WorldMatrix();
    if (billboard) {
        // The new axes keep the lengths of the old ones, so the object's scale survives the turn
        // to the camera.
        matrix[0] = Vec4(view.right * glm::length(matrix[0]), 0);
        matrix[1] = Vec4(view.up * glm::length(matrix[1]), 0);
    }
    matrix[0] *= unitSize;
    matrix[1] *= unitSize;
    return matrix;
}

void Canvas::OnLoaded() {
    Widget::OnLoaded();
    GetRectTransform().isCanvas = true;
    FitScreen();
}

void Canvas::OnEnabled() {
    FitScreen();
    Ui().canvases.push_back(this);
}

void Canvas::OnDisabled() {
    std::erase(Ui().canvases, this);
}

} // namespace tolvaris
