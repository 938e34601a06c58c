#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace tolvaris {

[[noreturn]] void ThrowAbsentValue();

/// A record or list that the peer may have left out. Like `std::optional`, but reaching into an absent one is an
/// ArgumentError, never undefined.
template <class T>
class Nullable {
public:
    using value_type = T;

    Nullable() = default;
    Nullable(std::nullopt_t) {}
    /// Present, with the defaults of `T`.
    Nullable(std::in_place_t) : present(true) {}
    Nullable(T value) : stored(std::move(value)), present(true) {}

    bool has_value() const { return present; }
    explicit operator bool() const { return present; }
    T value_or(T fallback) const { return present ? stored : std::move(fallback); }

    T& operator*() { return *operator->(); }
    const T& operator*() const { return *operator->(); }
    T* operator->() { return const_cast<T*>(std::as_const(*this).operator->()); }

    const T* operator->() const {
        if (!present)
            ThrowAbsentValue();
        return &stored;
    }

    /// A list can be walked directly.
    auto begin() const { return (**this).begin(); }
    auto end() const { return (**this).end(); }

    T& emplace() {
        *this = Nullable(std::in_place);
        return stored;
    }

    void reset() { *this = Nullable(); }

private:
    T stored{};
    bool present = false;
};

/// A list in a wire record, where null and empty differ.
template <class T>
using WireList = Nullable<std::vector<T>>;

} // namespace tolvaris
