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
        const auto shifted = static_cast<int>(Bits(unit.skills[i].state.cooldownTimer) << (i % 32));
        if (__builtin_add_overflow(sum, shifted, &sum)) {
            throw OverflowError("The cooldowns of " + unit.config->name + " overflow the turn hash");
        }
    }
    return sum;
}

} // namespace

int CombatState::CalculateHash() const {
    std::uint32_t hash = 0;
    for (const auto& unit : units) {
        const Stats& stats = unit.config->stats;
        hash += Bits(stats.health) * 100;
        hash += Bits(stats.speed) * 1'000;
        hash += Bits(stats.power) * 10'000;
        hash += Bits(stats.attack) * 100'000;
        hash += Bits(stats.GetHashCode());
        hash += Bits(unit.state.health);
        hash += Bits(unit.state.initiative) * 10;
        hash += Bits(unit.state.skillWheelSize) * 100;
        hash += Bits(CooldownSum(unit));
    }
    return static_cast<int>(hash);
}

} // namespace tolvaris
