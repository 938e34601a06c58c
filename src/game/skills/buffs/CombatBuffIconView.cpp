/*
 * Writes the duration on a buff's icon, blank if negative.
 */
#include "game/skills/buffs/CombatBuffIconView.h"

#include "engine/ui/Label.h"

namespace tolvaris {

void CombatBuffIconView::SetDuration(int durationValue) {
    duration->SetText(durationValue < 0 ? "" : std::to_string(durationValue));
}

} // namespace tolvaris
