#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class BoxCollider;

/// Swaps scenery, such as a roof for an interior, while the local hero stands in its trigger.
class WorldSceneObjectToggle final : public Component {
    void OnLoaded() override;
    void OnCrossed(const BoxCollider& body, bool isInside);

    std::vector<Ref<SceneObject>> objectsToShow;
    std::vector<Ref<SceneObject>> objectsToHide;
    Ref<BoxCollider> trigger;
    SCENE_MEMBERS(WorldSceneObjectToggle, Component, objectsToShow, objectsToHide, trigger)
};

} // namespace tolvaris
