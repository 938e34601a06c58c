#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvaris {

class CombatContext;
class CombatOperation;

/// Destroys an operation. The operations of a fight live in the fight's own memory, which is given back all at once
/// with the fight; one made on the heap, as a test may, is deleted.
class OperationDeleter {
public:
    OperationDeleter() = default;
    /// Implicit, so that an operation made with `make_unique` can join a tree.
    template <class T>
    OperationDeleter(std::default_delete<T>) {}

    /// For an operation in the memory of its fight.
    static OperationDeleter InFightMemory() {
        OperationDeleter deleter;
        deleter.inFightMemory = true;
        return deleter;
    }

    void operator()(const CombatOperation* op) const;

private:
    bool inFightMemory = false;
};

template <class T = CombatOperation>
using OperationPtr = std::unique_ptr<const T, OperationDeleter>;

/// A node of a turn's tree. Applying it changes the fight and records what happened, in order, as children.
///
/// Units, skills and buffs are the live ones, so they show the fight as it is now; only the recorded numbers tell
/// how things stood at this node. A tree never changes once its turn has been played.
class CombatOperation {
public:
    CombatOperation() = default;
    CombatOperation(const CombatOperation&) = delete;
    CombatOperation& operator=(const CombatOperation&) = delete;
    virtual ~CombatOperation() = default;

    CombatContext* context = nullptr;
    std::vector<OperationPtr<>> children;

    /// Called exactly once.
    virtual void Apply() = 0;
    virtual std::string_view TypeName() const = 0;
    /// The text in the diagnostics: the type name, unless the operation has more to tell.
    virtual std::string ToString() const { return std::string(TypeName()); }

    /// This operation as a `T`, or null.
    template <class T>
    const T* As() const {
        return dynamic_cast<const T*>(this);
    }

    /// Makes a child, appends it, applies it and returns it with what it recorded.
    template <class T, class... Args>
    T& Perform(Args&&... args) {
        auto child = Create<T>(*context, std::forward<Args>(args)...);
        T& performed = *child;
        PerformChild(std::move(child));
        return performed;
    }

    /// Makes an operation in the fight's memory.
    template <class T, class... Args>
    static std::unique_ptr<T, OperationDeleter> Create(CombatContext& fight, Args&&... args) {
        void* memory = Allocate(fight, sizeof(T), alignof(T));
        return {new (memory) T(std::forward<Args>(args)...), OperationDeleter::InFightMemory()};
    }

private:
    static void* Allocate(CombatContext& fight, std::size_t size, std::size_t alignment);
    void PerformChild(std::unique_ptr<CombatOperation, OperationDeleter> child);
};

/// A synchronisation point: the presentation lets everything that it started before this finish.
class Wait final : public CombatOperation {
public:
    void Apply() override {}
    std::string_view TypeName() const override { return "Wait"; }
};

/// Something that should not happen but need not end the fight; the presentation reports it.
class Unexpected final : public CombatOperation {
public:
    explicit Unexpected(std::string reason) : reason(std::move(reason)) {}

    std::string reason;

    void Apply() override {}
    std::string_view TypeName() const override { return "Unexpected"; }
};

} // namespace tolvaris
