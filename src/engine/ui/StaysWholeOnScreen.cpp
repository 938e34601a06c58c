/*
 * Slides a world canvas back onto the screen after it has been placed for the frame. Each late
 * update first undoes the last slide, measures the canvas in pixels through OnScreen, and then
 * either hides it, leaves it or moves it and remembers by how much. Affect turns the hidden state
 * into a transparent tint.
 */
#include "engine/ui/StaysWholeOnScreen.h"

#include "engine/render/Camera.h"
#include "engine/scene/InversePose.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Painter.h"

#include <limits>

namespace tolvaris {

Rect StaysWholeOnScreen::OnScreen(RectTransform& rect, const Camera& camera) {
    return OnScreen(rect, *rect.Object().GetComponentInParent<Canvas>(), camera);
}

CanvasSight::CanvasSight(const Camera& camera) : view(camera.View(1000)), projection(camera.Projection()) {}

Rect StaysWholeOnScreen::OnScreen(RectTransform& rect, const Canvas& canvas, const Camera& camera) {
    return OnScreen(rect, canvas, CanvasSight(camera));
}

Rect StaysWholeOnScreen::OnScreen(RectTransform& rect, const Canvas& canvas, const CanvasSight& sight) {
    const Mat4 toWorld = canvas.ToWorld(sight.view);
    // Starts inside out, so that the first corner sets both ends.
    Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    const InversePose intoCanvas(canvas.Object());
    for (const Vec3& corner : rect.WorldCorners()) {
        const Vec3 local = intoCanvas(corner);
        // The corner's depth within the canvas is dropped: everything is measured on the canvas's
        // plane.
        const Vec3 world(toWorld * Vec4(local.x, local.y, 0, 1));
        const Vec2 pixel = Vec2(sight.projection.ToViewport(world)) * sight.projection.PixelSize();
        box = {glm::min(box.min, pixel), glm::max(box.max, pixel)};
    }
    return box;
}

void StaysWholeOnScreen::Affect(PaintState& state) const {
    // Only the tint hides it; the object stays active, so later updates can show it again.
    if (!shown)
        state.tint.a = 0;
}

void StaysWholeOnScreen::OnDisabled() {
    Object().SetLocalPosition(Object().LocalPosition() - std::exchange(slid, Vec3(0)));
    shown = true;
}

void StaysWholeOnScreen::OnLateUpdate() {
    SceneObject& object = Object();
    // The exchange also zeroes the slide, so an early return below leaves nothing to be taken back
    // twice.
    object.SetLocalPosition(object.LocalPosition() - std::exchange(slid, Vec3(0)));
    shown = true;
    const Camera* const camera = Camera::Main(Scenes());
    const Canvas* const canvas = object.GetComponent<Canvas>();
    if (!camera || !canvas || !canvas->IsInWorld())
        return;
    const Vec3 point = camera->WorldToViewportPoint(object.Position());
    const Vec2 pixels = camera->PixelSize();
    const Rect box = OnScreen(GetRectTransform(), *canvas, *camera);
    // Behind the camera, or with no size yet, as while a mark grows from nothing: nothing to keep whole.
    if (point.z <= 0 || box.IsEmpty())
        return;
    const Vec2 middle = box.Center();
    if (middle.x < 0 || middle.y < 0 || middle.x > pixels.x || middle.y > pixels.y) {
        shown = false;
        return;
    }
    // The margin is in canvas units and is scaled here to pixels, in which the box is measured.
    const float free = margin * Canvas::ScaleFor(pixels);
    Vec2 shift(0);
    for (int axis = 0; axis < 2; ++axis) {
        const float least = free, most = pixels[axis] - free;
        // Too long to fit between the margins: it is centred, and both ends stick out equally.
        // Otherwise it moves just far enough: with 1000 pixels and 28 free, a box from 900 to 1010
        // shifts by -38, to end at 972.
        if (box.max[axis] - box.min[axis] > most - least)
            shift[axis] = 0.5f * (least + most) - middle[axis];
        else if (box.min[axis] < least)
            shift[axis] = least - box.min[axis];
        else if (box.max[axis] > most)
            shift[axis] = most - box.max[axis];
    }
    if (shift == Vec2(0))
        return;
    // The canvas faces the camera, so a slide across the screen is one across the world at the canvas's depth.
    const Vec3 to = camera->ViewportToWorldPoint(Vec3(Vec2(point) + shift / pixels, point.z));
    const Vec3 before = object.LocalPosition();
    object.SetPosition(to);
    // Measured in the parent's space after the move, so that it can be taken back even if the
    // parent has moved or turned since.
    slid = object.LocalPosition() - before;
}

} // namespace tolvaris
