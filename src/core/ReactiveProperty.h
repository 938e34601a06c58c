#pragma once

#include "core/Event.h"

namespace tolvaris {

/// An observable value. Hand it out as a const reference to let others observe but not set it.
template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T value) : value(std::move(value)) {}

    const T& Value() const { return value; }

    /// Notifies even when the new value equals the old.
    void Set(T newValue) {
        value = std::move(newValue);
        changed.Raise(value);
    }

    /// Calls the handler with the present value at once, then after every Set. Handlers are those of Event.
    template <class Handler>
    Subscription Subscribe(Handler handler) const {
        Subscription subscription = changed.Subscribe(handler);
        const T present = value;
        detail::CallHandler(handler, present);
        return subscription;
    }

    template <class Object, class Method>
    Subscription Subscribe(Object* object, Method method) const {
        return Subscribe(detail::BindHandler(object, method));
    }

    /// The changes alone, without the present value.
    const Event<T>& Changed() const { return changed; }

private:
    T value{};
    Event<T> changed;
};

} // namespace tolvaris
