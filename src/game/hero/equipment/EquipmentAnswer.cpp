/*
 * Brings the predicted equipment and the active skills in line with the server's answer; a part
 * that the answer leaves out changes nothing.
 */
#include "game/hero/equipment/EquipmentAnswer.h"

#include "core/Log.h"
#include "game/state/hero/ISkillsManager.h"
#include "game/state/hero/InventoryState.h"
#include "protocol/Conversions.h"

namespace tolvaris {

void EquipmentAnswer::ReconcileUnequipped(const EquipmentChangeDto& change, InventoryState& inventoryState) {
    if (!change.unequippedItem)
        return;
    // `UnequipItem` returns true only if it still had something to take off, which means that the
    // prediction missed this item.
    for (const Guid id : *change.unequippedItem)
        if (inventoryState.UnequipItem(id))
            Log::Error("Inconsistent prediction, item not yet unequipped: {}", id.ToString());
}

void EquipmentAnswer::ApplyActiveSkills(const EquipmentChangeDto& change, ISkillsManager& skillsManager) {
    if (change.activeSkills)
        skillsManager.ApplyActiveSkillsChange(ToDomain(*change.activeSkills));
}

} // namespace tolvaris
