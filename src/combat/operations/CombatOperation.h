#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvaris {

class CombatContext;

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
    std::vector<std::unique_ptr<const CombatOperation>> children;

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
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& performed = *child;
        PerformChild(std::move(child));
        return performed;
    }

private:
    void PerformChild(std::unique_ptr<CombatOperation> child);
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
