#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvaris {

/// A set of the layers 0 to 31.
struct LayerMask {
    static constexpr int layerCount = 32;

    std::uint32_t bits = ~0u;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    /// Reads "all" or layer numbers separated by blanks.
    static std::optional<LayerMask> Parse(std::string_view text);

    constexpr bool Contains(int layer) const { return bits >> layer & 1; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    bool operator==(const LayerMask&) const = default;
};

} // namespace tolvaris
