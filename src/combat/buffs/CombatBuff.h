#pragma once

#include "combat/AttackDetails.h"
#include "domain/blueprints/SkillBlueprints.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace tolvaris {

struct CombatUnit;

struct CombatBuffConfig {
    BlueprintPtr<CombatBuffBlueprint> blueprint;
};

class CombatBuffState {
public:
    CombatBuffState(CombatUnit& target, const CombatUnit& source) : target(&target), source(&source) {}

    /// The carrier.
    CombatUnit& GetTarget() const { return *target; }
    /// The unit whose skill applied the buff first.
    const CombatUnit& GetSource() const { return *source; }

    int applyStrength = 0;  ///< Recorded only; no rule reads it.
    int remainingTurns = 0; ///< Turns left, or a threshold buff's count of applications.
    bool isApplied = false;

private:
    CombatUnit* target;
    const CombatUnit* source;
};

/// A lasting effect on a unit.
struct CombatBuff {
    /// The duration of a buff that never expires, whatever its counter.
    static constexpr int endless = -1;

    CombatBuffConfig config;
    CombatBuffState state;

    bool IsEndless() const { return config.blueprint->duration == endless; }
    bool HasRunOut() const { return state.remainingTurns <= 0 && !IsEndless(); }
};

/// What a buff's hook tells the turn and the presentation.
enum class BuffLogicOutput : int { None = 0, VisibleEffect = 1, HiddenEffect = 2, TurnSkip = 4 };

constexpr BuffLogicOutput operator|(BuffLogicOutput a, BuffLogicOutput b) {
    return static_cast<BuffLogicOutput>(static_cast<int>(a) | static_cast<int>(b));
}

/// Whether `output` holds at least one of `flags`.
constexpr bool HasAny(BuffLogicOutput output, BuffLogicOutput flags) {
    return (static_cast<int>(output) & static_cast<int>(flags)) != 0;
}

/// What one hook call did.
struct BuffOutcome {
    std::optional<CombatBuffState> cachedState = {}; ///< The state after the hook; absent when the buff was avoided.
    BlueprintPtr<CombatBuffBlueprint> blueprint;
    int damage = 0; ///< Health the carrier lost; negative for healing.
    bool killedTarget = false;
    BuffLogicOutput logicOutput = BuffLogicOutput::None; ///< Set for applications and reapplications only.
    AttackDetails attackDetails = AttackDetails::None;   ///< Set only when the buff was avoided.
    int knockbackApplied = 0;
};

} // namespace tolvaris
