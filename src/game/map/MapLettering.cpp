#include "game/map/MapLettering.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/map/WorldMapCameraController.h"
#include "game/ui/Readability.h"

#include <algorithm>

namespace tolvaris {
namespace {

/// How many pixels of the screen one unit of a world canvas's layout spans, before its widgets grow; 0 where it
/// cannot be told.
float PixelsPerUnit(const Canvas& canvas, const Camera& camera, const CameraView& view) {
    const Mat4 toWorld = canvas.ToWorld(view);
    const Vec2 pixels = camera.PixelSize();
    const Vec2 from = Vec2(camera.WorldToViewportPoint(Vec3(toWorld * Vec4(0, 0, 0, 1)))) * pixels;
    const Vec2 to = Vec2(camera.WorldToViewportPoint(Vec3(toWorld * Vec4(0, 1, 0, 1)))) * pixels;
    return glm::distance(from, to);
}

/// The smallest font that a canvas writes in, those of the canvases within it and of its hidden labels included, so
/// that it grows alike whatever it shows; 0 without labels.
float SmallestFont(const Canvas& canvas) {
    float smallest = 0;
    for (const Ref<Label>& label : canvas.Object().GetComponentsInChildren<Label>(Inactive::Include))
        if (label->FontSize() > 0)
            smallest = smallest > 0 ? std::min(smallest, label->FontSize()) : label->FontSize();
    return smallest;
}

} // namespace

void MapLettering::OnLateUpdate() {
    const float beyond = worldMapCamera->BeyondAuthoredFarZoom();
    const CameraView view = camera->View(1000);
    for (const Ref<SceneObject>& root : roots)
        for (const Ref<Canvas>& canvas : root->GetComponentsInChildren<Canvas>(Inactive::Include)) {
            if (!canvas->IsInWorld())
                continue;
            // A canvas within another grows with it, as one of its widgets, and not once more on its own.
            if (const SceneObject* const parent = canvas->Object().Parent())
                if (const Canvas* const outer = parent->GetComponentInParent<Canvas>(); outer && outer->IsInWorld())
                    continue;
            const float drawn = SmallestFont(*canvas) * PixelsPerUnit(*canvas, *camera, view);
            const Vec3 scale(std::max(beyond, drawn > 0 ? leastReadablePixels / drawn : 1.0f));
            // Each widget grows about its own pivot, so that it stays over the place that it names.
            for (const Ref<SceneObject>& widget : canvas->Object().Children())
                if (RectTransform::Of(*widget) && widget->LocalScale() != scale)
                    widget->SetLocalScale(scale);
        }
}

} // namespace tolvaris
