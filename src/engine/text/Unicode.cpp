/*
 * Converts between UTF-8 and code points and tells which characters belong to the one before them,
 * so that a run of text is not split inside a visible symbol.
 */
#include "engine/text/Unicode.h"

#include "core/Text.h"

namespace tolvaris::Unicode {
namespace {

constexpr bool Within(char32_t character, char32_t first, char32_t last) {
    return character >= first && character <= last;
}

constexpr bool IsFlagHalf(char32_t character) {
    return Within(character, 0x1F1E6, 0x1F1FF);
}

constexpr bool IsModifier(char32_t character) {
    return Within(character, 0x300, 0x36F) || Within(character, 0x20D0, 0x20FF) || Within(character, 0xFE00, 0xFE0F) ||
           Within(character, 0x1F3FB, 0x1F3FF) || Within(character, 0xE0020, 0xE007F) || character == zeroWidthJoiner;
}

} // namespace

std::u32string Decode(std::string_view utf8) {
    std::u32string result;
    // There are never more characters than bytes, so this is room enough.
    result.reserve(utf8.size());
    while (!utf8.empty())
        result += TakeCodePoint(utf8);
    return result;
}

std::string Encode(std::u32string_view characters) {
    std::string result;
    for (const char32_t character : characters)
        AppendUtf8(result, character);
    return result;
}

bool ContinuesCluster(std::u32string_view text, size_t index) {
    if (index == 0 || index >= text.size())
        return false;
    if (IsModifier(text[index]) || text[index - 1] == zeroWidthJoiner)
        return true;
    size_t halves = 0;
    // Flags are pairs, so the count of halves up to the index decides. In a row of four, the
    // second and fourth continue a flag, while the third has a count of 3 and starts a new one.
    while (halves <= index && IsFlagHalf(text[index - halves]))
        ++halves;
    return halves > 0 && halves % 2 == 0;
}

} // namespace tolvaris::Unicode
