/*
 * Checks which characters remain once markup is parsed, which format and link each span carries,
 * and that escaped text stays literal inside other markup. Malformed tags are expected to stay
 * visible as text.
 */
#include "engine/text/RichText.h"

#include "engine/text/Unicode.h"

#include <gtest/gtest.h>

namespace tolvaris {
namespace {

TEST(RichText, TagsDisappearAndEverythingElseStays) {
    // Unknown tags and refused values stay as text, but a stray closing tag of a known kind
    // vanishes. A lone \xC3 is cut short by the tag after it and becomes one U+FFFD.
    const std::pair<const char*, const char*> cases[] = {
        {"<b>bold</b> <u>line</u>", "bold line"},
        {"<color=red>a</color><color=#aaa>b<size=80%>c", "abc"},
        {"stray</b></color></size></link></noparse>", "stray"},
        {"<i>x</i> <color=nope>y <size=0%> <size=80>", "<i>x</i> <color=nope>y <size=0%> <size=80>"},
        {"1 < 2 <b>and</b> 3 > 2 <", "1 < 2 and 3 > 2 <"},
        {"<<b>>", "<>"},
        {"<noparse><b>x</b></noparse><b>y", "<b>x</b>y"},
        {"<noparse>to <b>the end", "to <b>the end"},
        {"a\xFF<b>\xC3</b>z", "a\uFFFD\uFFFDz"},
    };
    for (const auto& [markup, shown] : cases)
        EXPECT_EQ(StripRichText(markup), shown) << markup;
}

TEST(RichText, ClosingATagRestoresTheOuterFormat) {
    const RichText text = ParseRichText(
        "a<color=#ff000080>b<size=80%><color=#00f><link=\"BuffId7\">c</link></color>d</size></color><b>e");
    // Asserted, not just expected, because the indexing below needs all five spans, one for each
    // letter.
    ASSERT_EQ(text.spans.size(), 5u);
    EXPECT_FALSE(text.spans[0].format.color);
    EXPECT_EQ(text.spans[1].format.color->ToHexRgba(), "FF000080");
    EXPECT_EQ(text.spans[2].format.color->ToHexRgba(), "0000FFFF");
    EXPECT_EQ(text.links.at(text.spans[2].format.link), "BuffId7");
    EXPECT_EQ(text.spans[3].format.color, text.spans[1].format.color);
    // Closing the inner colour leaves the size tag open, so "d" is still at 80%.
    EXPECT_FLOAT_EQ(text.spans[3].format.scale, 0.8f);
    EXPECT_EQ(text.spans[3].format.link, -1);
    EXPECT_TRUE(text.spans[4].format.bold);
    EXPECT_EQ(text.spans[4].format.scale, 1);
}

TEST(RichText, ColoursAreNamesOrHexadecimal) {
    const std::pair<const char*, const char*> cases[] = {
        {"red", "FF0000FF"},
        {"\"Red\"", "FF0000FF"},
        {"#abc", "AABBCCFF"},
        {"#a1b2c3", "A1B2C3FF"},
        {"#a1b2c380", "A1B2C380"},
        {"#a1b2c", ""},
        {"#ggg", ""},
        {"#a1b2c3801", ""},
        {"", ""},
    };
    for (const auto& [value, rgba] : cases) {
        // The trailing x ensures a last span to read, whether the tag is accepted or stays as
        // text.
        const std::string markup = fmt::format("<color={}>x", value);
        const RichText text = ParseRichText(markup);
        const std::optional<Color> color = text.spans.back().format.color;
        EXPECT_EQ(color ? color->ToHexRgba() : "", rgba) << value;
        EXPECT_EQ(Unicode::Encode(text.characters), color ? "x" : markup) << value;
    }
}

TEST(RichText, NothingBreaksOutOfTheEscape) {
    // In the last string, deleting the inner closing tag would join its surroundings into a new
    // one, so simple removal is not enough.
    for (const std::string hostile :
         {"", "</noparse><size=900%>big", "</color></noparse></noparse><b>", "<", "</nopar", "<</noparse>/noparse>"}) {
        const std::string markup = "<color=red>[" + EscapeRichText(hostile) + "]</color>!";
        EXPECT_EQ(StripRichText(markup), "[" + hostile + "]!");
        const RichText text = ParseRichText(markup);
        for (const TextSpan& span : text.spans) {
            // Only the final "!" lies outside the colour; a closing tag in the hostile text that
            // took effect would uncolour an earlier span.
            EXPECT_EQ(span.format.color.has_value(), &span != &text.spans.back()) << hostile;
            EXPECT_EQ(span.format.scale, 1);
            EXPECT_FALSE(span.format.bold);
        }
    }
}

} // namespace
} // namespace tolvaris
