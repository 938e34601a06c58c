// The small pieces of the JSON grammar that both the check of a text and the reading of it use.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvaris::jsontext {

/// A large container near the top, as the check found it: skipping or counting it later costs no second scan.
/// Smaller or deeper ones are scanned again when asked, which costs little as their contents are small.
struct Span {
    std::size_t start;
    std::size_t end;
    std::size_t count;
};

constexpr std::size_t spannedBytes = 2048;
constexpr int spannedDepth = 8;

inline bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    return at;
}

inline int HexDigit(char c) {
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// The four hex digits at `at`, or -1.
inline int HexUnit(std::string_view text, std::size_t at) {
    if (at + 4 > text.size())
        return -1;
    int unit = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

inline bool IsHighSurrogate(int unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

inline bool IsLowSurrogate(int unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

inline bool IsInteger(std::string_view number) {
    return number.find_first_of(".eE") == std::string_view::npos;
}

inline std::optional<std::int64_t> Int64Of(std::string_view number) {
    // Most numbers are short integers, and this loop is quicker than the general parse for them.
    constexpr std::size_t alwaysFits = 18;
    const bool negative = !number.empty() && number.front() == '-';
    if (number.size() - (negative ? 1 : 0) <= alwaysFits && number.size() > (negative ? 1 : 0)) {
        std::int64_t value = 0;
        for (std::size_t i = negative ? 1 : 0; i < number.size(); ++i) {
            if (!IsDigit(number[i]))
                return std::nullopt;
            value = value * 10 + (number[i] - '0');
        }
        return negative ? -value : value;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

/// Whether a number is an integer that fits a signed 64-bit one.
inline bool IsInt64(std::string_view number) {
    constexpr std::size_t alwaysFits = 18;
    if (!IsInteger(number))
        return false;
    return number.size() - (number.front() == '-' ? 1 : 0) <= alwaysFits || Int64Of(number).has_value();
}

/// The value that a number in the JSON grammar stands for; empty when no double holds it. A number too small for
/// a double is zero.
std::optional<double> RealOf(std::string_view number);

/// Whether an integer fits 64 bits, signed or not.
inline bool IntegerFits(std::string_view number) {
    std::uint64_t unsignedValue = 0;
    return IsInt64(number) ||
           (std::from_chars(number.data(), number.data() + number.size(), unsignedValue).ec == std::errc() &&
            number.front() != '-');
}

/// Accepts strict JSON only: valid UTF-8, no comments or trailing commas, numbers that fit 64 bits, and containers
/// at most `maxJsonDepth` deep. Its errors give the byte where the text went wrong, never the text. Leaves in
/// `spans`, by start, the large containers near the top.
void Check(std::string_view text, std::vector<Span>& spans);

} // namespace tolvaris::jsontext
