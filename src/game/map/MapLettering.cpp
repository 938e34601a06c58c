#include "game/map/MapLettering.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/map/WorldMapCameraController.h"

namespace tolvaris {

void MapLettering::OnLateUpdate() {
    const Vec3 scale(worldMapCamera->BeyondAuthoredFarZoom());
    for (const Ref<SceneObject>& root : roots)
        for (const Ref<Canvas>& canvas : root->GetComponentsInChildren<Canvas>(Inactive::Include)) {
            if (!canvas->IsInWorld())
                continue;
            // A canvas within another grows with it, as one of its widgets, and not once more on its own.
            if (const SceneObject* const parent = canvas->Object().Parent())
                if (const Canvas* const outer = parent->GetComponentInParent<Canvas>(); outer && outer->IsInWorld())
                    continue;
            // Each widget grows about its own pivot, so that it stays over the place that it names.
            for (const Ref<SceneObject>& widget : canvas->Object().Children())
                if (RectTransform::Of(*widget) && widget->LocalScale() != scale)
                    widget->SetLocalScale(scale);
        }
}

} // namespace tolvaris
