#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Nothing here depends on the locale.

namespace tolvaris {

/// Exactly `decimals` decimals, a half rounded away from zero: "1.50". Never "-0".
std::string FormatFixed(double value, int decimals);
/// At most `decimals` decimals, without trailing zeros: "1.5", "2".
std::string FormatTrimmed(double value, int decimals);
/// With commas between the thousands: "12,345".
std::string FormatGrouped(std::int64_t value);

/// The number that the whole text spells, if `T` can hold it. For 32- and 64-bit integers, float and double.
template <class T>
std::optional<T> ParseNumber(std::string_view text);

/// Without leading and trailing ASCII white space.
std::string_view Trim(std::string_view text);
inline bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}
/// The pieces between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);
/// The runs between ASCII white space.
std::vector<std::string_view> SplitWords(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// These change and compare ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

inline constexpr char32_t replacementCharacter = 0xFFFD;

/// Takes the first character off a text that is not empty. A malformed byte gives `replacementCharacter`.
char32_t TakeCodePoint(std::string_view& text);
void AppendUtf8(std::string& text, char32_t codePoint);
std::size_t CountCodePoints(std::string_view text);
/// The first `count` characters.
std::string_view FirstCodePoints(std::string_view text, std::size_t count);

} // namespace tolvaris
