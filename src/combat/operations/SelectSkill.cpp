/*
 * Decides which skill a unit uses. `SelectSkill` draws or counts out a candidate by the unit's
 * selection type, while `SkipSkill` walks the wheel past a given skill. Both turn to the unit's
 * default skill when the candidate is missing or on cooldown.
 */
#include "combat/operations/SelectSkill.h"

#include "combat/CombatContext.h"
#include "core/Errors.h"
#include "core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace tolvaris {

void SelectSkill::Apply() {
    selectedSkill = Choose();
    // The default skill's own cooldown is not consulted.
    if (!selectedSkill || selectedSkill->IsOnCooldown()) {
        selectedSkill = unit->defaultSkill.get();
        usedFallbackToDefault = true;
    }
}

CombatSkill* SelectSkill::Choose() {
    const CombatSkillSelectionType type = unit->config->skillSelectionType;
    if (unit->skills.empty() && type != CombatSkillSelectionType::Wheel)
        return nullptr;
    switch (type) {
    case CombatSkillSelectionType::Wheel:
        slice = &context->random->FromList(unit->wheel);
        Perform<Wait>();
        return slice->skill;
    case CombatSkillSelectionType::Random: return &context->random->FromList(unit->skills);
    case CombatSkillSelectionType::Sequence:
        // After 4 played turns, three skills give index 1, so the sequence wraps round.
        return &At(unit->skills, unit->state.playedTurns % std::ssize(unit->skills));
    }
    Perform<Unexpected>(fmt::format("Unsupported skill selection type: {}", static_cast<int>(type)));
    return unit->defaultSkill.get();
}

void SkipSkill::Apply() {
    if (unit->skills.empty()) {
        FallBackToDefault();
        return;
    }

    const auto& wheel = unit->wheel;
    const auto first = std::ranges::find(wheel, skip, &CombatWheelSlice::skill);
    // -1 when no slice holds `skip`, so that offset 1 lands on index 0. With slices A, A, B and
    // `skip` A, the start is 0, offset 1 is passed over and offset 2 picks B.
    const std::ptrdiff_t start = first == wheel.end() ? -1 : first - wheel.begin();
    for (std::ptrdiff_t offset = 1; offset <= std::ssize(wheel); ++offset) {
        const CombatWheelSlice& next = At(wheel, (start + offset) % std::ssize(wheel));
        if (next.skill == skip)
            continue;
        Log::Info("Skip from {} to {}", start, next.id);
        slice = &next;
        selectedSkill = next.skill;
        if (selectedSkill->IsOnCooldown())
            FallBackToDefault();
        outcome.emplace_back();
        return;
    }
    // On a wheel that holds only `skip`, the search finds nothing else and the slice stays where
    // it began.
    FallBackToDefault();
    slice = &At(wheel, start);
}

void SkipSkill::FallBackToDefault() {
    selectedSkill = unit->defaultSkill.get();
    usedFallbackToDefault = true;
}

} // namespace tolvaris
