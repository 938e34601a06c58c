#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace tolvaris {

class Camera;
class RectTransform;

/// Fades the map's lettering and markers, each of its world canvases, where their text would lie under the HUD, so that
/// no name is read half hidden behind a bar or a button.
class MapLabelClearance final : public Component {
private:
    void OnLateUpdate() override;

    Ref<Camera> camera;
    /// The parts of the HUD over the map. Inactive ones are left out.
    std::vector<Ref<RectTransform>> keepClearOf;
    float fadeDuration = 0.2f;
    SCENE_MEMBERS(MapLabelClearance, Component, camera, keepClearOf, fadeDuration)
};

} // namespace tolvaris
