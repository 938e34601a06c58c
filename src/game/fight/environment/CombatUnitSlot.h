#pragma once

#include "combat/CombatUnitConfig.h"
#include "engine/scene/Component.h"

namespace tolvaris {

/// Where one fighter stands, and the way it faces.
class CombatUnitSlot final : public Component {
public:
    CombatTeam Team() const { return team; }
    int Slot() const { return slot; }
    void DrawDebugLines() const;

private:
    CombatTeam team = CombatTeam::None;
    int slot = 0;
    SCENE_MEMBERS(CombatUnitSlot, Component, team, slot)
};

} // namespace tolvaris
