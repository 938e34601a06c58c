#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

/// While active, draws the ranges, paths and targets of everything in the world as debug lines, for tuning them.
class WorldGuidesView final : public Component {
    void OnLateUpdate() override;

    SCENE_MEMBERS(WorldGuidesView, Component)
};

} // namespace tolvaris
