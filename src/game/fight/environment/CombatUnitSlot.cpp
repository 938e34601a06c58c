/*
 * Draws a debug sphere one unit above the slot's position, green for TeamOne and red for any other
 * team, None included.
 */
#include "game/fight/environment/CombatUnitSlot.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {

void CombatUnitSlot::DrawDebugLines() const {
    DebugLines& lines = Scenes().System<RenderSystem>().GetDebugLines();
    lines.AddSphere(Object().Position() + Axis::up, 1, team == CombatTeam::TeamOne ? Color{0, 1, 0} : Color{1, 0, 0});
}

} // namespace tolvaris
