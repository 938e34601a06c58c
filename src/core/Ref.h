#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace tolvaris {

/// Base of objects that flows keep alive; for the game's thread only. Derive virtually where interfaces meet.
/// The count starts at 1, so a constructor may already start a flow or hand out a `Ref` to its object.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    virtual ~RefCounted() {
        if (alive)
            *alive = false;
    }

    void AddRef() const { ++references; }

    void Release() const {
        if (--references > 0)
            return;
        // A destructor that takes and drops a reference must not start a second deletion.
        references = 1 << 30;
        if (alive)
            *alive = false;
        delete this;
    }

private:
    template <class>
    friend class WeakRef;

    std::shared_ptr<const bool> AliveFlag() const { return alive ? alive : alive = std::make_shared<bool>(true); }

    mutable int references = 1;
    mutable std::shared_ptr<bool> alive;
};

/// A counted pointer. It converts to and from `T*`, and only making one needs the definition of `T`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : Ref(object, object) {}
    Ref(const Ref& other) : Ref(other.object, other.counted) {}
    Ref(Ref&& other) noexcept
        : object(std::exchange(other.object, nullptr)), counted(std::exchange(other.counted, nullptr)) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.object, other.counted) {}

    ~Ref() {
        if (counted)
            counted->Release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(object, other.object);
        std::swap(counted, other.counted);
        return *this;
    }

    T* Get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    operator T*() const { return object; }

private:
    template <class>
    friend class Ref;

    Ref(T* object, const RefCounted* counted) : object(object), counted(counted) {
        if (counted)
            counted->AddRef();
    }

    T* object = nullptr;
    const RefCounted* counted = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    Ref<T> result(new T(std::forward<Args>(args)...));
    result->Release();
    return result;
}

/// Points at an object without keeping it alive: for references to an owner, which would otherwise form a cycle.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object)
        : object(object), alive(object ? static_cast<const RefCounted*>(object)->AliveFlag() : nullptr) {}
    WeakRef(const Ref<T>& object) : WeakRef(object.Get()) {}

    /// The object, or null once it is gone.
    Ref<T> Lock() const { return alive && *alive ? object : nullptr; }

private:
    T* object = nullptr;
    std::shared_ptr<const bool> alive;
};

} // namespace tolvaris

template <class T>
struct std::hash<tolvaris::Ref<T>> {
    std::size_t operator()(const tolvaris::Ref<T>& ref) const { return std::hash<T*>()(ref.Get()); }
};
