#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

/// Destroys its object `time` game seconds after it starts.
class DestroyInTime final : public Component {
    void OnStarted() override { Object().DestroyAfter(time); }

    float time = 1;
    SCENE_MEMBERS(DestroyInTime, Component, time)
};

} // namespace tolvaris
