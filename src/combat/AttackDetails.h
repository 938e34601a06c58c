#pragma once

#include <cstdint>

namespace tolvaris {

struct CombatUnit;

/// How an attack went. A roll gives at most one of `Missed`, `Dodged` and `Blocked`; the damage step adds
/// `FullyBlocked` and `KilledTarget` to its own outcome only.
enum class AttackDetails : int {
    None = 0,
    CriticalHit = 1,
    Dodged = 2,
    Missed = 4,
    Blocked = 8,
    FullyBlocked = 16,
    KilledTarget = 32,
};

constexpr AttackDetails operator|(AttackDetails a, AttackDetails b) {
    return static_cast<AttackDetails>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr AttackDetails& operator|=(AttackDetails& a, AttackDetails b) {
    return a = a | b;
}

/// Whether `details` holds at least one of `flags`.
constexpr bool HasAny(AttackDetails details, AttackDetails flags) {
    return (static_cast<int>(details) & static_cast<int>(flags)) != 0;
}

struct TargetAttackDetails {
    const CombatUnit* unit = nullptr;
    AttackDetails details = AttackDetails::None;
};

/// What a direct-damage step did to one target.
struct AttackOutcome {
    const CombatUnit* sourceUnit = nullptr;
    const CombatUnit* targetUnit = nullptr;
    int damage = 0;    ///< After miss, dodge and block.
    int rawDamage = 0; ///< Before miss, dodge and block.
    AttackDetails details = AttackDetails::None;
    int knockbackApplied = 0; ///< Initiative added to the target.
};

} // namespace tolvaris
