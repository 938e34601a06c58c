/*
 * Places the local hero's marker through the current zone's map whenever a position comes in, and
 * rescales it by the camera's zoom in each late update.
 */
#include "game/map/markers/LocalPlayerWorldMapView.h"

#include "game/map/WorldMapCameraController.h"
#include "game/map/ZoneMapController.h"

namespace tolvaris {

void LocalPlayerWorldMapView::UpdatePosition(Vec3 position) {
    if (map)
        Object().SetPosition(map->GetWorldMapPosition(position));
}

void LocalPlayerWorldMapView::OnLateUpdate() {
    Object().SetLocalScale(scaleCurve.Evaluate(worldMapCamera->AuthoredZoom()));
}

} // namespace tolvaris
