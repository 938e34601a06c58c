#include "combat/operations/CombatOperation.h"

#include "combat/CombatContext.h"

namespace tolvaris {

void CombatOperation::PerformChild(std::unique_ptr<CombatOperation> child) {
    CombatOperation& op = *child;
    op.context = context;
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
