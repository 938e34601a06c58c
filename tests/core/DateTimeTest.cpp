/*
 * Pins down the tick arithmetic and text forms of DateTime and TimeSpan, which count in steps of
 * 100 nanoseconds. The cases sit on the edges: leap days, offsets that carry a time across
 * midnight, and the extreme tick values. Arithmetic that leaves the range throws OverflowError,
 * while text that cannot be read gives an empty optional.
 */
#include "core/DateTime.h"

#include "core/Errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolvaris {
namespace {

using TickLimits = std::numeric_limits<std::int64_t>;

TEST(DateTime, CountsTicksFromYearOne) {
    EXPECT_EQ(DateTime::FromCivil(2000, 1, 1).ticks, 630'822'816'000'000'000);
    EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01T00:00:00Z");
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31T23:59:59.9999999Z");
    // 1900 divides by 100 but not by 400, so it has no leap day.
    EXPECT_THROW(DateTime::FromCivil(1900, 2, 29), ArgumentError);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), OverflowError);
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), OverflowError);
    // This sum passes the 64-bit limit itself, so a range check made after a plain addition would
    // come too late.
    EXPECT_THROW(DateTime::UnixEpoch().AddTicks(TickLimits::max()), OverflowError);
}

TEST(DateTime, ReadsIsoTextAsUtc) {
    // Offsets are subtracted: 00:30 at +02:00 is 22:30 the day before. Digits past the seventh are
    // cut, not rounded.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-02-29", "2024-02-29T00:00:00Z"},
        {"2024-02-29T08:05", "2024-02-29T08:05:00Z"},
        {"2024-02-29T08:05:09.1200000", "2024-02-29T08:05:09.12Z"},
        {"2024-02-29T08:05:09.123456789Z", "2024-02-29T08:05:09.1234567Z"},
        {"2024-03-01T00:30:00+02:00", "2024-02-29T22:30:00Z"},
        {"2023-12-31T23:00:00-0130", "2024-01-01T00:30:00Z"},
        {"2024-01-01T12:00:00+05", "2024-01-01T07:00:00Z"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DateTime::Parse(text).value_or(DateTime{}).ToString(), expected) << text;

    for (const char* text : {"", "2023-02-29", "2024-1-01", "0000-12-31", "2024-01-01T24:00", "2024-01-01T00:00:00.",
                             "2024-01-01T00:00:00Zx", "2024-01-01T00:00+99:00", "2024-01-01T00:00+01:60",
                             "2024-01-01T00:00+013", "0001-01-01T00:00+01:00", "9999-12-31T23:30-01:00"})
        EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(TimeSpan, TextHoldsEveryValue) {
    // 937,845,000,000 ticks are 93,784.5 seconds, or 1 day, 2 hours, 3 minutes and 4.5 seconds.
    // The minimum has no positive counterpart, so its text cannot come from negating it first.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00:00"},
        {-1, "-00:00:00.0000001"},
        {937'845'000'000, "1.02:03:04.5000000"},
        {TickLimits::max(), "10675199.02:48:05.4775807"},
        {TickLimits::min(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& [ticks, text] : cases) {
        EXPECT_EQ(TimeSpan{ticks}.ToString(), text);
        EXPECT_EQ(TimeSpan::Parse(text), TimeSpan{ticks}) << text;
    }
    for (const char* text : {"", "5", "24:00:00", "00:60:00", "10675199.02:48:05.4775808", "99999999.00:00:00"})
        EXPECT_FALSE(TimeSpan::Parse(text)) << text;
}

TEST(TimeSpan, TruncatesAndRefusesWhatDoesNotFit) {
    // This is -1.9 ticks, and cutting toward zero leaves -1.
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00019).ticks, -1);
    EXPECT_THROW(TimeSpan::FromDays(1e8), OverflowError);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), OverflowError);
    EXPECT_THROW(TimeSpan{TickLimits::max()} + TimeSpan{1}, OverflowError);
    EXPECT_THROW(-TimeSpan{TickLimits::min()}, OverflowError);
}

} // namespace
} // namespace tolvaris
