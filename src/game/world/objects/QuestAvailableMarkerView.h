#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Image;

/// Sends a ring out from a quest marker now and then, out of step with other markers.
class QuestAvailableMarkerView final : public Component {
    void OnStarted() override;

    Ref<Image> circleImage;
    float pingDelay = 2;
    float pingDuration = 1;
    SCENE_MEMBERS(QuestAvailableMarkerView, Component, circleImage, pingDelay, pingDuration)
};

} // namespace tolvaris
