#pragma once

#include "core/Ref.h"

#include <memory>
#include <vector>

namespace tolvaris {

/// Owns services that refer to each other by plain reference, and destroys them newest first.
class ServiceOwner {
public:
    ServiceOwner() = default;
    ServiceOwner(const ServiceOwner&) = delete;
    ServiceOwner& operator=(const ServiceOwner&) = delete;
    ~ServiceOwner() { Clear(); }

    template <class T, class... Args>
    T& Create(Args&&... args) {
        if constexpr (std::derived_from<T, RefCounted>)
            return Keep(MakeRef<T>(std::forward<Args>(args)...));
        else
            return Keep(std::make_unique<T>(std::forward<Args>(args)...));
    }

    /// Takes over any owning pointer.
    template <class Pointer>
    auto& Keep(Pointer service) {
        auto& result = *service;
        services.push_back(std::make_shared<Pointer>(std::move(service)));
        return result;
    }

    void Clear() {
        while (!services.empty())
            services.pop_back();
    }

private:
    std::vector<std::shared_ptr<void>> services;
};

} // namespace tolvaris
