#pragma once

#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>

namespace tolvaris {

/// The identifier of a record of type `T`, which may be incomplete; 0 means no record.
/// Converts freely to and from a plain integer, but never to the identifier of another type.
template <class T>
struct Id {
    using Record = T;

    std::int64_t value = 0;

    constexpr Id() = default;
    constexpr Id(std::int64_t number) : value(number) {}
    constexpr operator std::int64_t() const { return value; }

    std::string ToString() const { return std::to_string(value); }

    constexpr bool operator==(const Id&) const = default;
    constexpr bool operator==(std::integral auto number) const { return value == static_cast<std::int64_t>(number); }
    template <class Other>
    bool operator==(const Id<Other>&) const = delete;
};

} // namespace tolvaris

template <class T>
struct std::hash<tolvaris::Id<T>> {
    std::size_t operator()(tolvaris::Id<T> id) const noexcept { return std::hash<std::int64_t>{}(id.value); }
};

template <class T>
struct fmt::formatter<tolvaris::Id<T>> : fmt::formatter<std::int64_t> {
    auto format(tolvaris::Id<T> id, fmt::format_context& context) const {
        return fmt::formatter<std::int64_t>::format(id.value, context);
    }
};
