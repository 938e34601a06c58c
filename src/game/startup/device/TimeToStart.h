#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Label;

/// A developer's display of how long the game took to reach its first frame.
class TimeToStart final : public Component {
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;
    Task<> MeasureFirstFrame();

    Ref<Label> label;
    std::string sceneName;
    SCENE_MEMBERS(TimeToStart, Component, label, sceneName)

    double timeToAwake = 0;
    double timeToStart = 0;
    double timeToFirstFrame = 0;
};

} // namespace tolvaris
