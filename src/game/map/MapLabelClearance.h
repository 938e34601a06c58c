#pragma once

#include "engine/scene/Component.h"
#include "game/world/hud/OverlayCover.h"

#include <vector>

namespace tolvaris {

class Camera;
class RectTransform;

/// Fades the map's lettering and markers, each of its world canvases, where their text would lie under the HUD, the
/// hero's own marker, a banner or the chat's lines, or run past the screen's edge, so that no name is read half hidden
/// or cut.
class MapLabelClearance final : public Component {
public:
    /// Where lettering and markers are read on the map this frame, in pixels; none while the map is not shown.
    const std::vector<Rect>& ShownLabels() const { return shown; }

private:
    void OnLateUpdate() override;

    Ref<Camera> camera;
    /// The parts of the HUD over the map. Inactive ones are left out.
    std::vector<Ref<RectTransform>> keepClearOf;
    /// Parts of world canvases on the map, such as the hero's marker, that lie above the lettering.
    std::vector<Ref<RectTransform>> markers;
    float fadeDuration = 0.2f;
    SCENE_MEMBERS(MapLabelClearance, Component, camera, keepClearOf, markers, fadeDuration)

    OverlayCover overlay;
    std::vector<Rect> shown;
};

} // namespace tolvaris
