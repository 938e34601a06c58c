#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace tolvaris {

class WorldMapCameraController;

/// Keeps the names and titles of the map, and the markers on it, as large on the screen when the camera zooms out past
/// its authored farthest zoom to show the whole map, as they are at that zoom: the map shrinks under them.
class MapLettering final : public Component {
private:
    void OnLateUpdate() override;

    Ref<WorldMapCameraController> worldMapCamera;
    /// What holds the world canvases whose widgets grow.
    std::vector<Ref<SceneObject>> roots;
    SCENE_MEMBERS(MapLettering, Component, worldMapCamera, roots)
};

} // namespace tolvaris
