/*
 * Turns markup into shaped glyphs, lays them out in boxes and compares the result with plain
 * strings, so that most cases read as lists of lines. Widths are measured with the same fonts
 * instead of being written as numbers. Shrinking and emoji are checked on the layout and the
 * shaped glyphs themselves.
 */
#include "engine/text/TextLayout.h"

#include "engine/platform/Resources.h"
#include "engine/text/Unicode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolvaris {
namespace {

using testing::ElementsAre;

class TextLayoutTest : public testing::Test {
protected:
    ShapedText Shape(std::string_view markup) { return fonts.Shape(ParseRichText(markup), FontWeight::Regular); }
    float Width(std::string_view markup) { return LayOutText(Shape(markup), {}).size.x; }

    // Rebuilds the lines from the glyphs' baselines: a change of y starts a new string. A line
    // without glyphs therefore leaves no entry.
    std::vector<std::string> Lines(std::string_view markup, const TextBox& box) {
        const ShapedText text = Shape(markup);
        std::vector<std::string> lines;
        // Must differ from the first glyph's y, or no string would exist yet when back() is
        // called.
        float baseline = 1;
        for (const PlacedGlyph& glyph : LayOutText(text, box).glyphs) {
            if (std::exchange(baseline, glyph.position.y) != glyph.position.y)
                lines.emplace_back();
            const bool isEllipsis = glyph.id.index == text.ellipsis.id.index;
            lines.back() += isEllipsis ? "…" : Unicode::Encode(text.source.characters.substr(glyph.character, 1));
        }
        return lines;
    }

    Fonts fonts{Resources()};
};

TEST_F(TextLayoutTest, BreaksBetweenWordsAndInsideThemOnlyWhenItMust) {
    EXPECT_THAT(Lines("one two three\nsix", {.width = Width("one two")}), ElementsAre("one two", "three", "six"));
    EXPECT_THAT(Lines("well-known", {.width = Width("well-kno")}), ElementsAre("well-", "known"));
    EXPECT_THAT(Lines("nnnnnnn", {.width = Width("nnn")}), ElementsAre("nnn", "nnn", "n"));
    EXPECT_THAT(Lines("ab", {.width = 0}), ElementsAre("a", "b"));
    // The empty middle line counts, while the final newline opens no fourth one.
    EXPECT_EQ(LayOutText(Shape("a\n\nb\n"), {}).lineCount, 3);
}

TEST_F(TextLayoutTest, MarksWhatItLeavesOut) {
    const float width = Width("nnnn…") + 1;
    EXPECT_THAT(Lines("nnnnnnnnn", {.width = width, .wrap = false, .truncate = true}), ElementsAre("nnnn…"));
    EXPECT_THAT(Lines("nnnn nnnn nnnn", {.width = width, .maxLines = 2}), ElementsAre("nnnn", "nnnn…"));
    // Even a height too small for one line keeps the first.
    EXPECT_THAT(Lines("nnnn nnnn", {.width = width, .height = 1, .truncate = true}), ElementsAre("nnnn…"));
    EXPECT_THAT(Lines("<b></b>", {.width = -8, .truncate = true}), ElementsAre());
}

TEST_F(TextLayoutTest, ShrinksNoMoreThanItMust) {
    const ShapedText text = Shape("Legendary Greatsword");
    const float width = Width("Legendary Greatsword") * 0.75f;
    const TextLayout layout = ShrinkToFit(text, {.width = width, .wrap = false}, 16);
    EXPECT_LE(layout.size.x, width + 0.1f);
    // Three quarters of the width gives about 24, as 32 * 0.75 = 24.
    EXPECT_NEAR(layout.fontSize, 24, 0.6f);
    // The minimum of 16 wins, even where the text still does not fit.
    EXPECT_EQ(ShrinkToFit(text, {.width = 10, .wrap = false}, 16).fontSize, 16);
}

TEST_F(TextLayoutTest, AnEmojiSequenceIsOnePicture) {
    for (const char* emoji : {"🔥", "⚔️", "⚔", "❤", "🧙‍♀️", "👍🏽", "🇸🇪", "1️⃣"}) {
        ShapedText text = Shape(std::string("a") + emoji + "1");
        // Parts of a sequence may remain as glyphs without advance; dropping them leaves the
        // letter, the picture and the digit.
        std::erase_if(text.glyphs, [](const ShapedGlyph& glyph) { return glyph.advance == 0; });
        ASSERT_EQ(text.glyphs.size(), 3u) << emoji;
        EXPECT_TRUE(text.glyphs[1].id.IsEmoji()) << emoji;
        EXPECT_FALSE(text.glyphs[2].id.IsEmoji()) << emoji;
        EXPECT_GT(fonts.Rasterize(text.glyphs[1].id, 0).width, 100) << emoji;
    }
    EXPECT_GT(fonts.Rasterize(Shape("\xFF").glyphs.at(0).id, 32).width, 0);
}

} // namespace
} // namespace tolvaris
