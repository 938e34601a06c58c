#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tolvaris {

/// A signed duration in ticks of 100 ns. A result that does not fit is an OverflowError.
struct TimeSpan {
    static constexpr std::int64_t ticksPerMillisecond = 10'000;
    static constexpr std::int64_t ticksPerSecond = 1000 * ticksPerMillisecond;
    static constexpr std::int64_t ticksPerMinute = 60 * ticksPerSecond;
    static constexpr std::int64_t ticksPerHour = 60 * ticksPerMinute;
    static constexpr std::int64_t ticksPerDay = 24 * ticksPerHour;

    std::int64_t ticks = 0;

    /// These truncate to whole ticks.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    double TotalMilliseconds() const { return static_cast<double>(ticks) / ticksPerMillisecond; }
    /// Multiplies by 1e-7 as the server does; dividing by 1e7 differs in the last bit.
    double TotalSeconds() const { return static_cast<double>(ticks) * 1e-7; }
    double TotalMinutes() const { return static_cast<double>(ticks) / ticksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / ticksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / ticksPerDay; }

    /// The components, as a clock shows them.
    int Days() const { return static_cast<int>(ticks / ticksPerDay); }
    int Hours() const { return static_cast<int>(ticks / ticksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / ticksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / ticksPerSecond % 60); }

    /// "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    static std::optional<TimeSpan> Parse(std::string_view text);

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return TimeSpan{} - *this; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;
};

/// A UTC instant in ticks of 100 ns since the start of year 1. Leaving the years 1 to 9999 is an OverflowError.
struct DateTime {
    static constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999;

    /// A date and a time of day in the Gregorian calendar.
    struct Civil {
        int year, month, day, hour, minute, second;
    };

    std::int64_t ticks = 0;

    static constexpr DateTime MinValue() { return {0}; }
    static constexpr DateTime MaxValue() { return {maxTicks}; }
    static constexpr DateTime UnixEpoch() { return {621'355'968'000'000'000}; }

    /// A date that the calendar lacks is an ArgumentError.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    /// The device's clock. Game code asks `UtcNow()` or the server clock, which tests can drive.
    static DateTime FromSystemClock();

    Civil ToCivil() const;

    /// ISO 8601 with a "Z"; the fraction has no trailing zeros and is left out when zero.
    std::string ToString() const;
    /// Reads an ISO 8601 date or date and time. An offset is converted to UTC; no offset means UTC.
    static std::optional<DateTime> Parse(std::string_view text);

    DateTime AddTicks(std::int64_t count) const { return *this + TimeSpan{count}; }
    DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan{ticks} - TimeSpan{other.ticks}; }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    auto operator<=>(const DateTime&) const = default;
};

} // namespace tolvaris
