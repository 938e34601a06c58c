#pragma once

#include <array>
#include <cstdint>

namespace tolvaris {

/// Knuth's subtractive generator, in the exact variant that the server runs. Every rule the two must agree on draws
/// from it. Each call consumes one sample, even over an empty range; a range wider than 31 bits consumes two.
class SeededRandom {
public:
    /// Only the low 32 bits of the seed count.
    explicit SeededRandom(std::int64_t seed);

    /// One raw sample, 0 to 2,147,483,646.
    int Next();
    /// An argument error when the bound is negative.
    int Next(int maxExclusive);
    /// An argument error when the bounds are reversed.
    int Next(int minInclusive, int maxExclusive);
    /// In [0, 1).
    double NextDouble();

private:
    double NextWideDouble();

    /// Entry 0 is unused.
    std::array<std::int32_t, 56> table{};
    std::size_t readCursor = 0;
    std::size_t lagCursor = 21;
};

} // namespace tolvaris
