#pragma once

#include "core/Subscription.h"
#include "core/Task.h"

#include <functional>
#include <memory>

namespace tolvaris {
namespace detail {

/// The handlers of an Event, without their signature, so that each kind of event adds little code.
class HandlerList {
public:
    using Handler = std::function<void(const void* arguments)>;

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    Subscription Add(Handler handler);
    void Raise(const void* arguments) const;
    void Clear();
    bool IsEmpty() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

/// Calls a handler with all of an event's arguments or with none. A task that it returns is left to run.
template <class Handler, class... Args>
void CallHandler(Handler& handler, Args&... args) {
    if constexpr (!std::is_invocable_v<Handler&, Args&...>) {
        static_assert(std::is_invocable_v<Handler&>, "A handler takes all of the event's arguments, or none.");
        CallHandler(handler);
    } else if constexpr (requires { Ignore(handler(args...)); }) {
        Ignore(handler(args...));
    } else {
        handler(args...);
    }
}

/// A member function as a handler. A RefCounted object is kept alive during each call, and only then.
template <class Object, class Method>
auto BindHandler(Object* object, Method method) {
    return [object, method]<class... Args>(Args&... args) -> std::invoke_result_t<Method, Object*, Args&...> {
        Ref<const RefCounted> duringCall;
        if constexpr (std::derived_from<Object, RefCounted>)
            duringCall = object;
        return (object->*method)(args...);
    };
}

} // namespace detail

/// Calls its handlers in the order they subscribed; for the game's thread only.
///
/// A handler may subscribe (first called by the next raise), unsubscribe anyone (not called any more), destroy the
/// sender or raise the event again. An exception from a handler ends the raise and reaches the raiser.
template <class... Args>
class Event {
public:
    /// The handler takes all of the arguments or none. If it returns a task, a failure of that task is logged.
    template <class Handler>
    Subscription Subscribe(Handler handler) const {
        return handlers.Add([handler = std::move(handler)](const void* arguments) mutable {
            std::apply([&](auto&... args) { detail::CallHandler(handler, args...); },
                       *static_cast<const Arguments*>(arguments));
        });
    }

    /// `clicked.Subscribe(this, &Presenter::OnClicked)`.
    template <class Object, class Method>
    Subscription Subscribe(Object* object, Method method) const {
        return Subscribe(detail::BindHandler(object, method));
    }

    /// Raises `other` whenever this is raised.
    template <class... Others>
    Subscription ForwardTo(Event<Others...>& other) const {
        return Subscribe([&other](const Others&... args) { other.Raise(args...); });
    }

    void Raise(Args... args) {
        const Arguments arguments(args...);
        handlers.Raise(&arguments);
    }

    bool HasSubscribers() const { return !handlers.IsEmpty(); }
    void Clear() { handlers.Clear(); }

private:
    using Arguments = std::tuple<const Args&...>;

    mutable detail::HandlerList handlers;
};

} // namespace tolvaris
