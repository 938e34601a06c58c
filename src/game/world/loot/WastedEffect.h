#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Label;

/// Words that rise and fade where an item was lost to a full inventory, and are then destroyed.
class WastedEffect final : public Component {
    void OnStarted() override;

    float duration = 1;
    float distance = 1;
    Ref<Label> label;
    SCENE_MEMBERS(WastedEffect, Component, duration, distance, label)
};

} // namespace tolvaris
