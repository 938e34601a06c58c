/*
 * Turns the state of a fight into one wrapping 32-bit number. InputsOf copies the hashed fields of
 * a unit, Weighted scales and adds them, and CalculateHash sums the shares of the units.
 * HashInputs goes through InputsOf too, so for an unchanged state it lists the very numbers that
 * are hashed.
 */
#include "combat/CombatState.h"

#include "core/Errors.h"

namespace tolvaris {
namespace {

constexpr std::uint32_t Bits(int value) {
    return static_cast<std::uint32_t>(value);
}

int CooldownSum(const CombatUnit& unit) {
    int sum = 0;
    for (std::size_t i = 0; i < unit.skills.size(); ++i) {
        // The shift ties each cooldown to its skill's position: 3 and 1 sum to 3 + 2 = 5, but 1
        // and 3 to 1 + 6 = 7. It starts again at 0 with the 33rd skill, as a shift by 32 would be
        // undefined.
        const auto shifted = static_cast<int>(Bits(unit.skills[i].state.cooldownTimer) << (i % 32));
        if (__builtin_add_overflow(sum, shifted, &sum))
            throw OverflowError("The cooldowns of " + unit.config->name + " overflow the turn hash");
    }
    return sum;
}

UnitHashInputs InputsOf(const CombatUnit& unit) {
    const Stats& stats = unit.config->stats;
    return {.unitId = unit.id,
            .health = stats.health,
            .speed = stats.speed,
            .power = stats.power,
            .attack = stats.attack,
            .statsHashCode = stats.GetHashCode(),
            .currentHealth = unit.state.health,
            .initiative = unit.state.initiative,
            .skillWheelSize = unit.state.skillWheelSize,
            .cooldownSum = CooldownSum(unit)};
}

} // namespace

// `unitId` stays out of the sum; it only tells whose inputs these are.
std::uint32_t UnitHashInputs::Weighted() const {
    return Bits(health) * 100 + Bits(speed) * 1'000 + Bits(power) * 10'000 + Bits(attack) * 100'000 +
           Bits(statsHashCode) + Bits(currentHealth) + Bits(initiative) * 10 + Bits(skillWheelSize) * 100 +
           Bits(cooldownSum);
}

int CombatState::CalculateHash() const {
    std::uint32_t hash = 0;
    for (const auto& unit : units)
        hash += InputsOf(unit).Weighted();
    return static_cast<int>(hash);
}

std::vector<UnitHashInputs> CombatState::HashInputs() const {
    std::vector<UnitHashInputs> inputs;
    inputs.reserve(units.size());
    for (const auto& unit : units)
        inputs.push_back(InputsOf(unit));
    return inputs;
}

} // namespace tolvaris
