#pragma once

#include <string>
#include <vector>

namespace tolvaris {

class CombatOperation;
struct CombatState;

/// An operation tree as text, for inspecting a fight.
struct OperationDiagnostics {
    std::string operation; ///< The operation's type name.
    std::string snapshot;  ///< Its text form.
    std::vector<OperationDiagnostics> children;

    static OperationDiagnostics Of(const CombatOperation& op);
    /// The units as they entered the fight.
    static OperationDiagnostics OfStart(const CombatState& state);
};

} // namespace tolvaris
