#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tolvaris {

/// Keeps a handler attached until it is disposed or destroyed. It may outlive what it listens to.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> detach) : detach(std::move(detach)) {}
    Subscription(Subscription&& other) noexcept : detach(std::exchange(other.detach, nullptr)) {}
    ~Subscription() { Dispose(); }

    Subscription& operator=(Subscription&& other) noexcept {
        const Subscription previous(std::exchange(detach, std::exchange(other.detach, nullptr)));
        return *this;
    }

    void Dispose() {
        if (const auto action = std::exchange(detach, nullptr))
            action();
    }

    explicit operator bool() const { return detach != nullptr; }

private:
    std::function<void()> detach;
};

/// The subscriptions of one owner.
class Subscriptions {
public:
    void operator+=(Subscription subscription) { items.push_back(std::move(subscription)); }
    void Clear() { std::exchange(items, {}); }

private:
    std::vector<Subscription> items;
};

} // namespace tolvaris
