#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

/// A tool for map artwork, on a camera that draws into a texture.
class MapCameraSnapshot final : public Component {
public:
    /// Renders the camera into "Content/Maps/test.png" in the data folder.
    void DoIt();

private:
    SCENE_MEMBERS(MapCameraSnapshot, Component)
};

} // namespace tolvaris
