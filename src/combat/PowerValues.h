#pragma once

#include "domain/Forward.h"

#include <cstddef>

namespace tolvaris {

/// An entry of the record's `power` list. A missing one is a `CombatDataError` that names the record.
int PowerValue(const CombatSkillLogicBlueprint& logic, std::size_t index);
int PowerValue(const CombatBuffBlueprint& buff, std::size_t index);

} // namespace tolvaris
