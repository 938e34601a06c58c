#pragma once

#include "core/Errors.h"
#include "core/Flow.h"

#include <optional>
#include <type_traits>

namespace tolvaris {

template <class T = void>
class Task;

namespace detail {

struct NoValue {};

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, NoValue, T>;

template <class T>
struct ValueState final : TaskState {
    std::optional<Stored<T>> value;
};

template <class T>
struct PromiseResult {
    void return_value(T value) { state->value.emplace(std::move(value)); }
    Ref<ValueState<T>> state = MakeRef<ValueState<T>>();
};

template <>
struct PromiseResult<void> {
    void return_void() {}
    Ref<ValueState<void>> state = MakeRef<ValueState<void>>();
};

template <class T>
class Promise : public Flow, public PromiseResult<T> {
public:
    Promise() : Flow(nullptr) {}

    /// A member coroutine's first argument is its object.
    template <std::derived_from<RefCounted> Owner>
    Promise(Owner& owner, const auto&...) : Flow(&owner) {}

    Task<T> get_return_object(std::source_location where = std::source_location::current()) {
        handle = std::coroutine_handle<Promise>::from_promise(*this);
        location = where;
        return Task<T>(this->state);
    }

    void unhandled_exception() { Fail(*this->state); }

    std::suspend_never final_suspend() noexcept {
        this->state->CompleteFromFlow();
        return {};
    }
};

} // namespace detail

/// The result of a flow, now or later; for the game's thread only.
///
/// A flow starts at once and runs to its first wait. Any number of flows may await its task, and they resume in the
/// order they came. Dropping a task does not cancel its flow, but loses its error: pass it to TaskExtensions::Ignore.
/// A member coroutine of a RefCounted class keeps its object alive until it ends.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    /// A task that has already succeeded.
    Task()
        requires std::is_void_v<T>
    = default;
    explicit Task(Ref<detail::ValueState<T>> state) : state(std::move(state)) {}

    bool IsCompleted() const { return !state || state->IsCompleted(); }
    bool IsFaulted() const { return state && state->IsFaulted(); }

    /// The value of a completed task, or its error raised. A value that cannot be copied can be taken once.
    T Result() const {
        if (!IsCompleted())
            throw InvalidOperationError("The task has not completed.");
        if (IsFaulted())
            detail::Rethrow(*state);
        if constexpr (std::is_copy_constructible_v<T>)
            return *state->value;
        else if constexpr (!std::is_void_v<T>)
            return std::move(*state->value);
    }

    auto operator co_await() const { return Awaiter{*this}; }

    /// For combinators.
    const Ref<detail::ValueState<T>>& State() const { return state; }

private:
    struct Awaiter {
        Task task;
        std::coroutine_handle<> waiting;

        ~Awaiter() {
            if (waiting)
                task.state->RemoveWaiter(waiting);
        }

        bool await_ready() const { return task.IsCompleted(); }
        void await_suspend(std::coroutine_handle<> flow) { task.state->AddWaiter(waiting = flow); }

        T await_resume() {
            waiting = nullptr;
            return task.Result();
        }
    };

    Ref<detail::ValueState<T>> state;
};

/// A task that is completed by hand. Completing it resumes its waiters inside that call; the first result wins.
/// Copies complete the same task.
template <class T = void>
class CompletionSource {
public:
    Task<T> GetTask() const { return Task<T>(state); }
    bool IsCompleted() const { return state->IsCompleted(); }

    bool TrySetResult() const
        requires std::is_void_v<T>
    {
        return TrySetResult({});
    }

    bool TrySetResult(detail::Stored<T> value) const {
        if (IsCompleted())
            return false;
        state->value.emplace(std::move(value));
        state->Complete();
        return true;
    }

    bool TrySetException(std::exception_ptr error) const {
        if (IsCompleted())
            return false;
        state->error = std::move(error);
        state->Complete();
        return true;
    }

    bool TrySetCanceled() const { return TrySetException(std::make_exception_ptr(OperationCanceledError())); }

private:
    Ref<detail::ValueState<T>> state = MakeRef<detail::ValueState<T>>();
};

/// A task that has already succeeded with `value`.
template <class T>
Task<T> FromResult(T value) {
    co_return std::move(value);
}

/// Awaits a task for its end only.
template <class T>
Task<> WithoutResult(Task<T> task) {
    (void)co_await task;
}

/// Ends when all have ended, with the error of the first in the list that failed.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class... T>
Task<> WhenAll(Task<T>... tasks) {
    return WhenAll(std::vector<Task<>>{WithoutResult(std::move(tasks))...});
}

/// Gives 0 or 1 for the task that ends first, or raises its error. The other runs on.
Task<int> WhenAny(Task<> first, Task<> second);

template <class A, class B>
Task<int> WhenAny(Task<A> first, Task<B> second) {
    return WhenAny(WithoutResult(std::move(first)), WithoutResult(std::move(second)));
}

namespace TaskExtensions {

/// Lets a flow run on its own. A failure, cancellation included, is logged and goes no further.
void Ignore(Task<> task);

template <class T>
void Ignore(Task<T> task) {
    Ignore(WithoutResult(std::move(task)));
}

} // namespace TaskExtensions

using TaskExtensions::Ignore;

} // namespace tolvaris
