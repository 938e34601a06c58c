/*
 * Pins down integer arithmetic at the edges of the number range, where plain C++ would be
 * undefined or differ by platform: sums and products wrap, quotients round towards zero, and casts
 * stop at the nearest limit.
 */
#include "core/Arithmetic.h"

#include <gtest/gtest.h>

namespace tolvaris {
namespace {

constexpr int lowest = std::numeric_limits<int>::min();
constexpr int highest = std::numeric_limits<int>::max();

TEST(Arithmetic, WrapsAndDividesAsTheServerDoes) {
    EXPECT_EQ(WrapAdd(highest, 1), lowest);
    EXPECT_EQ(WrapSub(lowest, 1), highest);
    // The product 10,000,000,000 minus twice 2^32 leaves 1,410,065,408.
    EXPECT_EQ(WrapMul(100'000, 100'000), 1'410'065'408);
    EXPECT_EQ(Divide(-7, 2), -3);
    EXPECT_EQ(Remainder(-7, 2), -1);
    EXPECT_EQ(Divide(lowest, -1), lowest);
    EXPECT_EQ(Remainder(lowest, -1), 0);
    EXPECT_THROW(Divide(1, 0), DivideByZeroError);
    EXPECT_THROW(Remainder(1, 0), DivideByZeroError);
    // Unlike `Divide`, this accepts a zero denominator, here with 0 as the result.
    EXPECT_EQ(Fraction(0, 0), 0);
}

// Floats just below 2^31 lie 128 apart, so 2^31 - 128 is the largest one that fits and converts
// exactly to `highest - 127`. NaN becomes 0.
TEST(Arithmetic, CastsStopAtTheLimits) {
    // As a float, the highest int rounds up to a value that no int holds.
    const std::pair<float, int> cases[] = {{-1.9f, -1},
                                           {0x1p31f, highest},
                                           {0x1p31f - 128, highest - 127},
                                           {-std::numeric_limits<float>::infinity(), lowest},
                                           {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(SaturateCast<int>(value), expected) << value;
    EXPECT_EQ(SaturateCast<std::int64_t>(0x1p63), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SaturateCast<unsigned>(-5.0), 0u);
    // Widened before adding, so that the test's own sum does not overflow.
    EXPECT_EQ(SaturateCast<int>(std::int64_t{highest} + 1), highest);
    EXPECT_EQ(SaturateCast<int>(std::int64_t{lowest} - 1), lowest);
}

} // namespace
} // namespace tolvaris
