#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Image;
class RectTransform;

/// Sends a ring out from a quest marker now and then, out of step with other markers.
class QuestAvailableMarkerView final : public Component {
public:
    /// The disc that the player reads, without the ring that spreads from it.
    RectTransform* Face() const { return face.Get(); }

private:
    void OnStarted() override;

    Ref<Image> circleImage;
    OptionalRef<RectTransform> face;
    float pingDelay = 2;
    float pingDuration = 1;
    SCENE_MEMBERS(QuestAvailableMarkerView, Component, circleImage, face, pingDelay, pingDuration)
};

} // namespace tolvaris
