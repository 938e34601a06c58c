#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Label;

/// Shows how many of the skill wheel's slices are taken.
class SliceCounterView final : public Component {
public:
    void UpdateCounter(int usedSlices, int totalSlices);

private:
    Ref<Label> counterText;
    SCENE_MEMBERS(SliceCounterView, Component, counterText)
};

} // namespace tolvaris
