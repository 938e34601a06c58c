#pragma once

#include "core/Ref.h"

#include <coroutine>
#include <exception>
#include <source_location>
#include <vector>

// The machinery under Task. Game code needs nothing from here.

namespace tolvaris::detail {

/// What a task and its producer share, apart from the value.
class TaskState : public RefCounted {
public:
    bool IsCompleted() const { return completed; }
    bool IsFaulted() const { return completed && error; }

    void AddWaiter(std::coroutine_handle<> waiter) { waiters.push_back(waiter); }
    void RemoveWaiter(std::coroutine_handle<> waiter) { std::erase(waiters, waiter); }

    /// Resumes the waiters before returning.
    void Complete();
    /// Leaves the waiters to the loop that resumed the ending flow, so a chain of flows takes no stack.
    void CompleteFromFlow();

    std::exception_ptr error;
    /// The flow in which `error` first surfaced, and those that it passed through.
    std::vector<std::source_location> trace;

private:
    std::vector<std::coroutine_handle<>> waiters;
    bool completed = false;
};

/// The part of a coroutine's promise that lists it among the unfinished flows and keeps its object alive.
class Flow {
public:
    explicit Flow(const RefCounted* owner);
    Flow(const Flow&) = delete;
    ~Flow();

    /// Destroys every unfinished flow of this thread, newest first. Nothing resumes meanwhile.
    static void EndAll();

    std::suspend_never initial_suspend() noexcept { return {}; }

protected:
    /// Stores the exception being handled as the flow's result.
    void Fail(TaskState& state) const;

    std::coroutine_handle<> handle;
    std::source_location location;

private:
    Ref<const RefCounted> owner;
    Flow* older = nullptr;
    Flow* newer = nullptr;
};

/// Raises a task's error in the flow that awaits it.
[[noreturn]] void Rethrow(const TaskState& state);

} // namespace tolvaris::detail
