#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Button;

/// Makes a side button bounce when it is tapped. No screen carries one yet.
class ActivityBarView final : public Component {
    void OnLoaded() override;

    Ref<Button> sideButton;
    SCENE_MEMBERS(ActivityBarView, Component, sideButton)
};

} // namespace tolvaris
