#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvaris {

/// A 128-bit identifier; its bytes stand in the order of its text.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    /// A random identifier (version 4) from the operating system's secure source.
    static Guid NewGuid();
    /// Reads "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in either case.
    static std::optional<Guid> Parse(std::string_view text);

    /// Lower case, with hyphens.
    std::string ToString() const;
    bool IsEmpty() const { return *this == Guid{}; }

    auto operator<=>(const Guid&) const = default;
};

} // namespace tolvaris
