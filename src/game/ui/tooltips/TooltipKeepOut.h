#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

/// Marks a widget that tooltips keep clear of: always when it is required (the tab bar, the button that closes what a
/// tooltip is over), and otherwise where the screen has room for them elsewhere.
class TooltipKeepOut final : public Component {
public:
    bool IsRequired() const { return required; }

private:
    bool required = false;
    SCENE_MEMBERS(TooltipKeepOut, Component, required)
};

} // namespace tolvaris
