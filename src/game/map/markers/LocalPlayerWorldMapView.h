#pragma once

#include "engine/anim/Curve.h"
#include "engine/scene/Component.h"
#include "game/map/markers/LocalPlayerWorldMapPresenter.h"

namespace tolvaris {

class WorldMapCameraController;
class ZoneMapController;

class LocalPlayerWorldMapView final : public Component, public ILocalPlayerWorldMapView {
public:
    void UpdatePosition(Vec3 position) override;
    /// The current zone's map, or null.
    void SetMap(Ref<ZoneMapController> value) { map = std::move(value); }

private:
    void OnLateUpdate() override;

    Ref<WorldMapCameraController> worldMapCamera;
    /// From the camera's zoom to the marker's scale.
    Curve scaleCurve;
    SCENE_MEMBERS(LocalPlayerWorldMapView, Component, worldMapCamera, scaleCurve)

    Ref<ZoneMapController> map;
};

} // namespace tolvaris
