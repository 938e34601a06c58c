/*
 * Reads a power entry from either kind of record through one bounds-checked template, so that a
 * record with too few entries fails with its kind and id.
 */
#include "combat/PowerValues.h"

#include "combat/CombatDataError.h"
#include "domain/blueprints/SkillBlueprints.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

template <class Record>
int CheckedPower(const Record& record, std::size_t index, const char* kind) {
    // With two entries, indexes 0 and 1 pass and 2 throws.
    if (index >= record.power.size())
        throw CombatDataError(fmt::format("{} {} has no Power[{}]", kind, record.id.value, index));
    return record.power[index];
}

} // namespace

int PowerValue(const CombatSkillLogicBlueprint& logic, std::size_t index) {
    return CheckedPower(logic, index, "Skill logic");
}

int PowerValue(const CombatBuffBlueprint& buff, std::size_t index) {
    return CheckedPower(buff, index, "Buff");
}

} // namespace tolvaris
