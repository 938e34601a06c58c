/*
 * Renders operations and starting units as nested text. Of follows the tree depth first and keeps
 * the order of the children; OfStart yields a single node without children.
 */
#include "combat/OperationDiagnostics.h"

#include "combat/CombatState.h"
#include "combat/operations/CombatOperation.h"

#include <fmt/format.h>

namespace tolvaris {

OperationDiagnostics OperationDiagnostics::Of(const CombatOperation& op) {
    OperationDiagnostics diagnostics{std::string(op.TypeName()), op.ToString(), {}};
    for (const auto& child : op.children)
        diagnostics.children.push_back(Of(*child));
    return diagnostics;
}

OperationDiagnostics OperationDiagnostics::OfStart(const CombatState& state) {
    std::vector<std::string> units;
    for (const auto& unit : state.units) {
        std::vector<std::string> skills;
        for (const auto& skill : unit.config->skills)
            skills.push_back(skill.blueprint->name);
        // The starting state is built anew from the config, since `unit.state` changes as the
        // fight runs; the text therefore comes out the same at any turn.
        const auto start = CombatUnitState::CreateFromConfig(*unit.config);
        units.push_back(fmt::format("{}(h:{} s:{} sk:{}))", unit.config->name, start.health,
                                    start.evaluatedStats.ToString(), fmt::join(skills, ", ")));
    }
    return {"Initialize", fmt::to_string(fmt::join(units, ", ")), {}};
}

} // namespace tolvaris
