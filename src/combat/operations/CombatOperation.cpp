#include "combat/operations/CombatOperation.h"

#include "combat/CombatContext.h"

namespace tolvaris {

void OperationDeleter::operator()(const CombatOperation* op) const {
    if (inFightMemory)
        op->~CombatOperation();
    else
        delete op;
}

void* CombatOperation::Allocate(CombatContext& fight, std::size_t size, std::size_t alignment) {
    return fight.operationMemory.allocate(size, alignment);
}

void CombatOperation::PerformChild(std::unique_ptr<CombatOperation, OperationDeleter> child) {
    CombatOperation& op = *child;
    op.context = context;
    // Most operations with children have a handful; growing from one at a time costs more than the turn's rules.
    if (children.empty())
        children.reserve(4);
    children.push_back(std::move(child));
    if (context->observer)
        context->observer->BeforeApply(op);
    op.Apply();
    if (context->observer)
        context->observer->AfterApply(op);
}

} // namespace tolvaris
