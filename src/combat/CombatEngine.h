#pragma once

#include "combat/CombatContext.h"
#include "combat/CombatSetup.h"
#include "combat/operations/TurnOperations.h"

#include <cstdint>
#include <memory>

namespace tolvaris {

/// Plays one fight, a turn at a time. A copy is another handle to the same fight.
class CombatEngine {
public:
    /// The observer is optional. It and the calculator must outlive the last `PerformNextTurn`.
    CombatEngine(const CombatSetup& setup, ICombatObserver* observer, const IStatsCalculator& statsCalculator);

    std::shared_ptr<CombatContext> context;

    /// Plays a turn and returns its record, which has no children once the fight is over. The record keeps the
    /// whole fight alive, so everything it points to stays valid for as long as it is held.
    std::shared_ptr<const PerformTurn> PerformNextTurn();

    static OperationDiagnostics CreateDiagnostics(const CombatOperation& op) { return OperationDiagnostics::Of(op); }

    /// The hero's health as per mille of its maximum; 0 when the maximum is 0. Fails when the hero has no unit.
    int GetHeroHealthCurrency(std::int64_t heroId) const;
};

} // namespace tolvaris
