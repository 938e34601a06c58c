#pragma once

#include "game/state/Forward.h"

namespace tolvaris {

struct EquipmentChangeDto;

/// The steps that equipping and unequipping share once the server has agreed.
namespace EquipmentAnswer {

/// Takes off, with an error in the log, whatever the prediction left on.
void ReconcileUnequipped(const EquipmentChangeDto& change, InventoryState& inventoryState);
void ApplyActiveSkills(const EquipmentChangeDto& change, ISkillsManager& skillsManager);

} // namespace EquipmentAnswer
} // namespace tolvaris
