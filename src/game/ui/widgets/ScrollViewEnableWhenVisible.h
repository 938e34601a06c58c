#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class ScrollView;

/// Keeps a list that fits its view from being dragged.
class ScrollViewEnableWhenVisible final : public Component {
    void OnUpdate() override;

    Ref<ScrollView> scrollRect;
    SCENE_MEMBERS(ScrollViewEnableWhenVisible, Component, scrollRect)
};

} // namespace tolvaris
