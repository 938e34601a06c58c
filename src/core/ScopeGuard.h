#pragma once

#include <utility>

namespace tolvaris {

/// Runs an action on every way out of a scope or flow, unless dismissed. The action must not throw.
template <class Action>
class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(Action action) : action(std::move(action)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    ~ScopeGuard() {
        if (armed)
            action();
    }

    void Dismiss() { armed = false; }

private:
    Action action;
    bool armed = true;
};

/// Sets a flag until the returned guard ends.
inline auto ScopedFlag(bool& flag) {
    flag = true;
    return ScopeGuard([&flag] { flag = false; });
}

} // namespace tolvaris
