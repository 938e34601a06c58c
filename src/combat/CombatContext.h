#pragma once

#include "combat/AttackDetails.h"
#include "combat/CombatRandom.h"
#include "combat/CombatState.h"
#include "combat/OperationDiagnostics.h"
#include "combat/operations/CombatOperation.h"

#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <vector>

namespace tolvaris {

class CombatBuffLogicBase;
class CombatOperation;
class PerformTurn;
struct CombatSetup;

/// Told around every operation below a turn's root. For test tools; the game runs without one.
class ICombatObserver {
public:
    virtual ~ICombatObserver() = default;

    virtual void BeforeApply(const CombatOperation& operation) = 0;
    virtual void AfterApply(const CombatOperation& operation) = 0;
};

/// Owns everything of one fight (units, random source, played turns) and holds the rules that its operations share.
/// Whoever keeps a pointer to a unit, skill or operation keeps the context too, through `shared_from_this`.
class CombatContext : public std::enable_shared_from_this<CombatContext> {
public:
    CombatContext(const CombatSetup& setup, ICombatObserver* observer, const IStatsCalculator& statsCalculator);
    ~CombatContext();

    CombatState state;
    std::unique_ptr<ICombatRandom> random;
    ICombatObserver* observer;
    const IStatsCalculator& statsCalculator;
    BlueprintList<CombatBuffBlueprint> buffBlueprints;
    std::int64_t combatSeed;
    /// Where the operations of every turn live; given back with the fight, after `turns`.
    std::pmr::monotonic_buffer_resource operationMemory;
    std::vector<OperationPtr<PerformTurn>> turns;

    /// An "Initialize" entry and one entry per turn, put together on demand. Empty before the first turn.
    std::vector<OperationDiagnostics> Diagnostics() const;

    /// Each roll draws exactly one value, whatever its chance. Coefficients are per mille.
    bool RollMiss(const CombatUnit& sourceUnit, int coefficient);
    bool RollCritical(const CombatUnit& sourceUnit, int coefficient);
    bool RollDodge(const CombatUnit& targetUnit, int coefficient);
    bool RollBlock(const CombatUnit& unit, int coefficient);

    /// Draws four values against an enemy, even after a miss, and one against an ally.
    AttackDetails RollAttackDetails(const CombatUnit& sourceUnit, const CombatUnit& targetUnit,
                                    const CombatSkillLogicBlueprint& logic);
    std::vector<TargetAttackDetails> RollAttackDetailsList(const CombatUnit& sourceUnit,
                                                           const std::vector<CombatUnit*>& targetUnits,
                                                           const CombatSkillLogicBlueprint& logic);
    /// Both ends of the weapon's range are included.
    int RollWeaponDamage(const CombatUnit& sourceUnit);

    /// Null when the fight has no such record.
    BlueprintPtr<CombatBuffBlueprint> GetCombatBuffBlueprint(std::int64_t buffId) const;
    /// The fight's one logic object of that type. Fails for an unknown type.
    CombatBuffLogicBase& GetBuffLogic(BuffLogicType type);

    /// Delays the target's next action and returns the initiative added.
    /// A fully resisted knock-back doubles the initiative: the server does the same.
    static int ApplyKnockback(CombatUnit& targetUnit, int knockback);

private:
    bool Roll(int chance);

    std::map<BuffLogicType, std::unique_ptr<CombatBuffLogicBase>> buffLogics;
};

} // namespace tolvaris
