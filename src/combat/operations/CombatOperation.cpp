#include "combat/operations/CombatOperation.h"

#include "combat/CombatContext.h"

namespace tolvaris {

void CombatOperation::PerformChild(std::unique_ptr<CombatOperation> child) {
    CombatOperation& op = *child;
    op.context = context;
    // Most operations with children have a handful; growing from one at a time costs more than the turn's rules.
    if (children.empty()) {
        children.reserve(4);
    }
    children.push_back(std::move(child));
    if (context->observer) {
        context->observer->BeforeApply(op);
    }
    op.Apply();
    if (context->observer) {
        context->observer->AfterApply(op);
    }
}

} // namespace tolvaris
