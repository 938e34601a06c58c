#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Label;

/// The icon of a buff, with its remaining turns.
class CombatBuffIconView final : public Component {
public:
    /// A negative number, as an endless buff has, shows nothing.
    void SetDuration(int durationValue);

private:
    Ref<Label> duration;
    SCENE_MEMBERS(CombatBuffIconView, Component, duration)
};

} // namespace tolvaris
