/*
 * Covers number formatting and parsing, splitting and replacing, and UTF-8 encoding and decoding.
 * The cases favor boundaries: halves that must round, values just outside a type, characters next
 * to the letters in ASCII, and the first and last code points of each encoded length.
 */
#include "core/Text.h"

#include <gmock/gmock.h>

#include <limits>

namespace tolvaris {
namespace {

using testing::ElementsAre;

TEST(Text, FormatsNumbers) {
    // Halves round away from zero, and a value that rounds to zero loses its minus sign. Trimming
    // removes zeros after the point only, so 100 stays whole.
    const std::pair<std::string, const char*> cases[] = {
        {FormatFixed(2.5, 0), "3"},
        {FormatFixed(-0.125, 2), "-0.13"},
        {FormatFixed(-0.001, 2), "0.00"},
        {FormatFixed(1e17, 1), "100000000000000000.0"},
        {FormatTrimmed(1.5, 3), "1.5"},
        {FormatTrimmed(99.999, 2), "100"},
        {FormatTrimmed(100, 0), "100"},
        {FormatGrouped(-999), "-999"},
        {FormatGrouped(1000), "1,000"},
        {FormatGrouped(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST(Text, ANumberIsTheWholeTextAndFitsItsType) {
    EXPECT_EQ(ParseNumber<int>("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(ParseNumber<double>("1.5e3"), 1500);
    // The last is one more than the largest int.
    for (const char* text : {"", " 1", "1x", "1.0", "2147483648"})
        EXPECT_FALSE(ParseNumber<int>(text)) << text;
    EXPECT_FALSE(ParseNumber<std::uint32_t>("-1"));
    EXPECT_FALSE(ParseNumber<float>("1e39"));
}

TEST(Text, SplitsAndReplaces) {
    // Four separators make five parts, empty ones included.
    EXPECT_THAT(Split(".a..b.", '.'), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(SplitWords(" a \t bc\n"), ElementsAre("a", "bc"));
    EXPECT_THAT(SplitWords(" \n"), ElementsAre());
    // Replaced text is not searched again: the first two letters become three and the last one
    // stays.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "aaa"), "aaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ToUpper("az@[`{é"), "AZ@[`{é");
    EXPECT_TRUE(EqualsIgnoreCase("AZ", "az"));
    // These two differ by the same single bit as a capital and its small letter, so folding by
    // that bit alone would wrongly match them.
    EXPECT_FALSE(EqualsIgnoreCase("@", "`"));
}

TEST(Text, Utf8KeepsEveryCharacterAndReplacesTheRest) {
    for (const char32_t codePoint : {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}) {
        std::string text;
        AppendUtf8(text, codePoint);
        std::string_view rest = text;
        EXPECT_EQ(TakeCodePoint(rest), codePoint);
        EXPECT_TRUE(rest.empty());
    }
    // Counts characters, not bytes: these three take 2, 3 and 4 bytes.
    EXPECT_EQ(FirstCodePoints("é€🔮x", 3), "é€🔮");

    // A stray byte, a cut sequence, an overlong one, a surrogate, and one past the last character.
    for (const std::string_view bytes : {"\x80", "\xE2\x82", "\xE2x", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        std::string_view rest = bytes;
        // Malformed input costs exactly one byte, so reading goes on at the next: E2 followed by x
        // leaves the x.
        EXPECT_EQ(TakeCodePoint(rest), replacementCharacter);
        EXPECT_EQ(rest, bytes.substr(1));
    }
    std::string text;
    AppendUtf8(text, 0xD800);
    AppendUtf8(text, 0x110000);
    EXPECT_EQ(text, "\uFFFD\uFFFD");
}

} // namespace
} // namespace tolvaris
