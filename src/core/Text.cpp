/*
 * Formats and parses numbers, cuts and rewrites text, and reads and writes UTF-8. Trim, Split,
 * SplitWords and FirstCodePoints return views into the caller's characters, so a result must not
 * outlive that storage. TakeCodePoint is the decoder beneath CountCodePoints and FirstCodePoints,
 * which therefore agree on what one character is, even in malformed input.
 */
#include "core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tolvaris {
namespace {

constexpr std::string_view whiteSpace = " \t\n\v\f\r";

bool IsCharacter(char32_t codePoint) {
    const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint <= 0x10FFFF && !isSurrogate;
}

char LowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string FormatFixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // From 2^52 on a double has no fraction left to round. NaN and infinity fail this test too and
    // reach the formatter unchanged. Rounding here sends 0.125 at two decimals through 12.5 and 13
    // to 0.13.
    if (std::abs(value) * scale < 0x1p52)
        value = std::round(value * scale) / scale;
    // -0.001 at two decimals has become -0.0 by now; it equals 0 and is replaced by the positive
    // zero.
    return fmt::format("{:.{}f}", value == 0 ? 0.0 : value, decimals);
}

std::string FormatTrimmed(double value, int decimals) {
    std::string text = FormatFixed(value, decimals);
    // Without a point the zeros count: "100" must stay. With one, the search stops at the point at
    // the latest, so "100.00" becomes "100." and then "100".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
    }
    return text;
}

std::string FormatGrouped(std::int64_t value) {
    std::string text = std::to_string(value);
    const std::size_t firstDigit = value < 0 ? 1 : 0;
    // Working from the right leaves the positions still to come unshifted. Counting from
    // `firstDigit` keeps a comma from following the sign: "-123456" becomes "-123,456".
    for (std::size_t end = text.size(); end > firstDigit + 3; end -= 3)
        text.insert(end - 3, 1, ',');
    return text;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Anything left over refuses the whole text, as in "12x" or "12 ". Empty text fails through
    // `ec`.
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

// The template's body is in this source file, so another type needs its own line here to link.
template std::optional<std::int32_t> ParseNumber(std::string_view);
template std::optional<std::int64_t> ParseNumber(std::string_view);
template std::optional<std::uint32_t> ParseNumber(std::string_view);
template std::optional<std::uint64_t> ParseNumber(std::string_view);
template std::optional<float> ParseNumber(std::string_view);
template std::optional<double> ParseNumber(std::string_view);

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // The text after the last separator is added below, so "a,,b" gives "a", "" and "b", and empty
    // text gives one empty piece.
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    for (text = Trim(text); !text.empty(); text = Trim(text.substr(words.back().size())))
        words.push_back(text.substr(0, text.find_first_of(whiteSpace)));
    return words;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 forever, so it leaves the text as it is. Replacements are
    // not searched again: "aaa" with "aa" to "b" gives "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerLetter);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperLetter);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerLetter, LowerLetter);
}

char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // The lead byte goes first, so a failure below consumes exactly one byte and loops over the
    // text still advance.
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;

    const std::size_t following = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (following == 0 || following > text.size())
        return replacementCharacter;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07. E2 82 AC starts with 2, then
    // gives 0x82 and 0x20AC.
    char32_t codePoint = lead & (0x3F >> following);
    for (const char byte : text.substr(0, following)) {
        if ((byte & 0xC0) != 0x80)
            return replacementCharacter;
        codePoint = codePoint << 6 | (byte & 0x3F);
    }

    // Refuses overlong forms: C0 80 would decode to 0, below the 0x80 that two bytes must reach.
    constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[following] || !IsCharacter(codePoint))
        return replacementCharacter;
    text.remove_prefix(following);
    return codePoint;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    if (!IsCharacter(codePoint))
        codePoint = replacementCharacter;
    constexpr char32_t leads[] = {0, 0xC0, 0xE0, 0xF0};
    int following = codePoint < 0x80 ? 0 : codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    text += static_cast<char>(leads[following] | codePoint >> (6 * following));
    while (following-- > 0)
        text += static_cast<char>(0x80 | (codePoint >> (6 * following) & 0x3F));
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count)
        TakeCodePoint(text);
    return count;
}

std::string_view FirstCodePoints(std::string_view text, std::size_t count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count)
        TakeCodePoint(rest);
    // `rest` is a suffix of `text`, so the difference in size is the number of bytes taken.
    return text.substr(0, text.size() - rest.size());
}

} // namespace tolvaris
