/*
 * Converts between ticks, calendar fields and text. A DateTime counts UTC ticks from the start of
 * year 1, while std::chrono counts days from 1970, so daysBeforeUnixEpoch shifts between the two.
 * Both Parse methods read from left to right through a Scanner, check its failure flag once at the
 * end and answer bad text with nullopt. FromCivil, the unit conversions and the arithmetic throw
 * instead.
 */
#include "core/DateTime.h"

#include "core/Errors.h"

#include <fmt/format.h>

#include <chrono>

namespace tolvaris {
namespace {

constexpr std::int64_t daysBeforeUnixEpoch = DateTime::UnixEpoch().ticks / TimeSpan::ticksPerDay;

[[noreturn]] void ThrowTooLong() {
    throw OverflowError("The duration is too long.");
}

TimeSpan FromUnits(double count, std::int64_t ticksPerUnit) {
    const double ticks = count * static_cast<double>(ticksPerUnit);
    // Written as a negated range so that NaN fails as well. The upper bound is excluded because 2
    // to the power of 63 is one more than the integer holds. The cast below cuts toward zero.
    if (!(ticks >= -0x1p63 && ticks < 0x1p63))
        ThrowTooLong();
    return {static_cast<std::int64_t>(ticks)};
}

std::int64_t TicksOfDay(int hour, int minute, int second) {
    return hour * TimeSpan::ticksPerHour + minute * TimeSpan::ticksPerMinute + second * TimeSpan::ticksPerSecond;
}

std::optional<std::int64_t> TicksOf(const DateTime::Civil& civil) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // These ranges come first because chrono's month and day types hold only small numbers, and a
    // larger int might turn into a valid one.
    if (!within(civil.year, 1, 9999) || !within(civil.month, 1, 12) || !within(civil.day, 1, 31) ||
        !within(civil.hour, 0, 23) || !within(civil.minute, 0, 59) || !within(civil.second, 0, 59))
        return std::nullopt;
    const auto date = std::chrono::year(civil.year) / civil.month / civil.day;
    // Catches days that the month lacks, such as 30 February, or 29 February outside a leap year.
    if (!date.ok())
        return std::nullopt;
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + daysBeforeUnixEpoch;
    return days * TimeSpan::ticksPerDay + TicksOfDay(civil.hour, civil.minute, civil.second);
}

/// Reads a text from the left. After a mismatch it stays failed, so a caller checks once, at the end.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest(text) {}

    // A missing character is no failure here, which makes this the test for optional parts; Expect
    // is the strict form.
    bool Skip(char expected) {
        if (!rest.starts_with(expected))
            return false;
        rest.remove_prefix(1);
        return true;
    }

    void Require(bool condition) { failed |= !condition; }
    void Expect(char expected) { Require(Skip(expected)); }

    // Stops after mostDigits and leaves further digits in the text for the next step to judge. The
    // limit also keeps the value within an int.
    int Number(int fewestDigits, int mostDigits) {
        int value = 0;
        int digits = 0;
        for (; digits < mostDigits && AtDigit(); ++digits)
            value = value * 10 + TakeDigit();
        failed |= digits < fewestDigits;
        return value;
    }

    int NumberAfter(char separator) {
        Expect(separator);
        return Number(2, 2);
    }

    /// An optional fraction of a second, cut to whole ticks.
    std::int64_t FractionTicks() {
        if (!Skip('.'))
            return 0;
        failed |= !AtDigit();
        std::int64_t ticks = 0;
        // The weight falls tenfold per digit, so .25 adds two tenths and five hundredths of a
        // second. Once it reaches 0, further digits are consumed without effect.
        for (std::int64_t weight = TimeSpan::ticksPerSecond / 10; AtDigit(); weight /= 10)
            ticks += weight * TakeDigit();
        return ticks;
    }

    bool AtDigit() const { return !rest.empty() && rest.front() >= '0' && rest.front() <= '9'; }
    bool MatchedAll() const { return !failed && rest.empty(); }

private:
    int TakeDigit() {
        const int digit = rest.front() - '0';
        rest.remove_prefix(1);
        return digit;
    }

    std::string_view rest;
    bool failed = false;
};

std::int64_t ScanUtcOffset(Scanner& scanner) {
    // No sign means UTC, with or without the Z.
    const int sign = scanner.Skip('+') ? 1 : scanner.Skip('-') ? -1 : 0;
    if (sign == 0) {
        scanner.Skip('Z');
        return 0;
    }
    const int hours = scanner.Number(2, 2);
    // Minutes may follow a colon, follow directly or be absent: +05:30, +0530 and +05 all pass. A
    // colon with no digits after it fails.
    const int minutes = scanner.Skip(':') || scanner.AtDigit() ? scanner.Number(2, 2) : 0;
    scanner.Require(hours <= 23 && minutes <= 59);
    return sign * TicksOfDay(hours, minutes, 0);
}

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, ticksPerMillisecond);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, ticksPerSecond);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, ticksPerMinute);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, ticksPerHour);
}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, ticksPerDay);
}

std::string TimeSpan::ToString() const {
    // The sign is written once, in front, and the parts go in as absolute values: minus 36 hours
    // gives -1.12:00:00.
    std::string text = ticks < 0 ? "-" : "";
    if (Days() != 0)
        text += fmt::format("{}.", std::abs(Days()));
    text += fmt::format("{:02}:{:02}:{:02}", std::abs(Hours()), std::abs(Minutes()), std::abs(Seconds()));
    if (const std::int64_t fraction = ticks % ticksPerSecond)
        text += fmt::format(".{:07}", std::abs(fraction));
    return text;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    Scanner scanner(text);
    const int sign = scanner.Skip('-') ? -1 : 1;
    int days = 0;
    // Whether this number is days or hours shows only at the next character. In 1.02:03:04 the dot
    // makes it days; in 02:03:04 it stays the hours and must not exceed 23.
    int hours = scanner.Number(1, 8);
    if (scanner.Skip('.')) {
        days = hours;
        hours = scanner.Number(1, 2);
    }
    const int minutes = scanner.NumberAfter(':');
    const int seconds = scanner.NumberAfter(':');
    const std::int64_t fraction = scanner.FractionTicks();
    if (!scanner.MatchedAll() || hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;

    std::int64_t total = 0;
    // The sign is applied to both parts before they are added, so the lowest tick count can be
    // read too; its positive counterpart would not fit. Text beyond the range gives nullopt, not
    // an exception.
    if (__builtin_mul_overflow(sign * days, ticksPerDay, &total) ||
        __builtin_add_overflow(total, sign * (TicksOfDay(hours, minutes, seconds) + fraction), &total))
        return std::nullopt;
    return TimeSpan{total};
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    TimeSpan sum;
    if (__builtin_add_overflow(ticks, other.ticks, &sum.ticks))
        ThrowTooLong();
    return sum;
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    TimeSpan difference;
    if (__builtin_sub_overflow(ticks, other.ticks, &difference.ticks))
        ThrowTooLong();
    return difference;
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    if (const auto ticks = TicksOf({year, month, day, hour, minute, second}))
        return {*ticks};
    throw ArgumentError(fmt::format("{}-{}-{} {}:{}:{} is not a date.", year, month, day, hour, minute, second));
}

DateTime DateTime::FromSystemClock() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::ticksPerSecond>>;
    // The clock's own unit may be finer than a tick, so the time is rounded down to a whole one.
    return UnixEpoch().AddTicks(std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count());
}

DateTime::Civil DateTime::ToCivil() const {
    const TimeSpan span{ticks};
    // Undoes the shift in TicksOf. Civil has no field for the fraction of a second, so ToString
    // takes that from the ticks.
    const std::chrono::year_month_day date(std::chrono::sys_days(std::chrono::days(span.Days() - daysBeforeUnixEpoch)));
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            span.Hours(),
            span.Minutes(),
            span.Seconds()};
}

std::string DateTime::ToString() const {
    const auto [year, month, day, hour, minute, second] = ToCivil();
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
    if (const std::int64_t fraction = ticks % TimeSpan::ticksPerSecond) {
        text += fmt::format(".{:07}", fraction);
        // Trailing zeros go, so half a second ends in .5. The fraction is not 0 here, so a digit
        // always remains after the dot.
        text.erase(text.find_last_not_of('0') + 1);
    }
    return text + 'Z';
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Scanner scanner(text);
    // The calls consume the text, so their order matters; braces guarantee evaluation from left to
    // right, which parentheses would not.
    Civil civil{scanner.Number(4, 4), scanner.NumberAfter('-'), scanner.NumberAfter('-'), 0, 0, 0};
    std::int64_t correction = 0;
    if (scanner.Skip('T')) {
        civil.hour = scanner.Number(2, 2);
        civil.minute = scanner.NumberAfter(':');
        // Seconds may be left out, but a fraction is read only after them.
        if (scanner.Skip(':')) {
            civil.second = scanner.Number(2, 2);
            correction = scanner.FractionTicks();
        }
        // The offset is subtracted to get UTC: 12:30+02:00 becomes 10:30.
        correction -= ScanUtcOffset(scanner);
    }
    const auto local = TicksOf(civil);
    // The range is checked after the correction, since an offset can push a valid local time out
    // of it: 0001-01-01T00:00+01:00 would fall before tick 0.
    if (!scanner.MatchedAll() || !local || *local + correction < 0 || *local + correction > maxTicks)
        return std::nullopt;
    return DateTime{*local + correction};
}

DateTime DateTime::operator+(TimeSpan span) const {
    DateTime sum;
    // Two limits apply: the sum must fit the integer, and it must lie between 0 and maxTicks. A
    // negative span moves the date back.
    if (__builtin_add_overflow(ticks, span.ticks, &sum.ticks) || sum.ticks < 0 || sum.ticks > maxTicks)
        throw OverflowError("The date is outside the years 1 to 9999.");
    return sum;
}

} // namespace tolvaris
