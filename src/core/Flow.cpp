#include "core/Flow.h"

#include "core/ScopeGuard.h"

#include <deque>

namespace tolvaris::detail {
namespace {

/// Flows that complete each other's sources nest one call a link. Past this depth the innermost loop takes over.
constexpr int deepestNesting = 100;

using ReadyFlows = std::deque<std::coroutine_handle<>>;

struct Flows {
    Flow* newest = nullptr;
    ReadyFlows* ready = nullptr;
    int nesting = 0;
    bool ending = false;
    /// The task whose error was raised last, so that a flow which lets it pass can continue its trace.
    std::exception_ptr rethrown;
    std::vector<std::source_location> rethrownTrace;
};

thread_local Flows flows;

} // namespace

void TaskState::Complete() {
    completed = true;
    if (waiters.empty() || flows.ending)
        return;
    if (flows.nesting >= deepestNesting)
        return CompleteFromFlow();

    ReadyFlows ready(waiters.begin(), waiters.end());
    waiters.clear();
    ReadyFlows* const outer = std::exchange(flows.ready, &ready);
    ++flows.nesting;
    while (!ready.empty()) {
        const std::coroutine_handle<> next = ready.front();
        ready.pop_front();
        next.resume();
    }
    --flows.nesting;
    flows.ready = outer;
}

void TaskState::CompleteFromFlow() {
    if (!flows.ready)
        return Complete();
    completed = true;
    flows.ready->insert(flows.ready->begin(), waiters.begin(), waiters.end());
    waiters.clear();
}

Flow::Flow(const RefCounted* owner) : owner(owner), older(std::exchange(flows.newest, this)) {
    if (older)
        older->newer = this;
}

Flow::~Flow() {
    if (older)
        older->newer = newer;
    (newer ? newer->older : flows.newest) = older;
}

void Flow::EndAll() {
    const auto ending = ScopedFlag(flows.ending);
    while (flows.newest)
        flows.newest->handle.destroy();
    flows.rethrown = nullptr;
}

void Flow::Fail(TaskState& state) const {
    state.error = std::current_exception();
    if (state.error == flows.rethrown)
        state.trace = flows.rethrownTrace;
    state.trace.push_back(location);
}

void Rethrow(const TaskState& state) {
    flows.rethrown = state.error;
    flows.rethrownTrace = state.trace;
    std::rethrow_exception(state.error);
}

} // namespace tolvaris::detail
