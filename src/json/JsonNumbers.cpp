// What the numbers of a JSON text stand for, where the general parse is needed.
#include "json/JsonGrammar.h"

#include <algorithm>

namespace tolvaris::jsontext {

// Integers take exact 64-bit parses first, so 18446744073709551616 gives empty although a double
// could hold it.
std::optional<double> RealOf(std::string_view number) {
    if (IsInteger(number)) {
        if (const auto integer = Int64Of(number))
            return static_cast<double>(*integer);
        // Reached by 9223372036854775808 and up, which only the unsigned type holds; a minus sign
        // makes this parse fail.
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error != std::errc() || end != number.data() + number.size())
            return std::nullopt;
        return static_cast<double>(value);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc())
        return value;
    if (error != std::errc::result_out_of_range)
        return std::nullopt;

    // Out of range either way: the place of the first significant digit tells which.
    const bool negative = number.front() == '-';
    const std::size_t mantissaEnd = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(negative ? 1 : 0, mantissaEnd - (negative ? 1 : 0));
    long long exponent = 0;
    if (mantissaEnd != std::string_view::npos) {
        std::string_view digits = number.substr(mantissaEnd + 1);
        if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
            digits.remove_prefix(1);
        // The cap keeps a long run of exponent digits from overflowing, and is far beyond what a
        // double can hold.
        for (const char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 1LL << 40);
        if (number[mantissaEnd + 1] == '-')
            exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_not_of("0.");
    if (firstSignificant == std::string_view::npos)
        return negative ? -0.0 : 0.0;
    // Counts the digits from the first significant one to the point, or the zeros after the point
    // as a negative number: 2 for 12.5, 0 for 0.5, -2 for 0.005.
    const auto place = firstSignificant < point ? static_cast<long long>(point - firstSignificant)
                                                : -static_cast<long long>(firstSignificant - point - 1);
    // For 1e400 the sum is 1 + 400, so the number is too large; for 1e-400 it is 1 - 400, so it is
    // too small and becomes a zero that keeps its sign.
    if (place + exponent > 0)
        return std::nullopt;
    return negative ? -0.0 : 0.0;
}

} // namespace tolvaris::jsontext
