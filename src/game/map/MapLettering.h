#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace tolvaris {

class Camera;
class WorldMapCameraController;

/// Keeps the names and titles of the map, and the markers on it, readable however far out the camera is: each world
/// canvas grows, about each widget's pivot, until its smallest print is drawn at least as tall as a phone's screen can
/// be read at, and past the authored farthest zoom it stays at least as large as it is at that zoom: the map shrinks
/// under it.
class MapLettering final : public Component {
private:
    void OnLateUpdate() override;

    Ref<WorldMapCameraController> worldMapCamera;
    Ref<Camera> camera;
    /// What holds the world canvases whose widgets grow.
    std::vector<Ref<SceneObject>> roots;
    SCENE_MEMBERS(MapLettering, Component, worldMapCamera, camera, roots)
};

} // namespace tolvaris
