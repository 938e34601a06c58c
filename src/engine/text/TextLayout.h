#pragma once

#include "engine/platform/Math.h"
#include "engine/text/Fonts.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace tolvaris {

/// The room that a text is set into.
struct TextBox {
    static constexpr float unbounded = std::numeric_limits<float>::infinity();

    float fontSize = 32;
    float width = unbounded;
    float height = unbounded;
    /// Distance between lines, in ems.
    float lineHeight = 1.25f;
    /// 0 sets lines flush left, 0.5 centres them, 1 sets them flush right.
    float alignment = 0;
    bool wrap = true;
    /// What does not fit is left out and marked with an ellipsis. The first line always stays.
    bool truncate = false;
    /// 0 for no limit.
    int maxLines = 0;
};

/// A glyph on a line. Positions count from the top left corner of the box, y up.
struct PlacedGlyph {
    GlyphId id;
    /// The pen, on the baseline.
    Vec2 position{0, 0};
    float size = 0;
    float advance = 0;
    uint32_t character = 0;
    uint32_t span = 0;
};

/// Text broken into lines.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    /// The widest line by the height of all lines. An empty text is one line high.
    Vec2 size{0, 0};
    float fontSize = 0;
    int lineCount = 0;
    /// Where each line starts among the characters of the text, top line first.
    std::vector<std::uint32_t> lineBegins;
    /// Whether anything was left out, sticks out, or had to be broken inside a word.
    bool overflows = false;

    /// The glyph under a point, with some slack for a finger; null beside the text.
    const PlacedGlyph* GlyphAt(Vec2 point) const;
};

TextLayout LayOutText(const ShapedText& text, const TextBox& box);

/// Lays out at the largest size from `box.fontSize` down to `smallestSize` at which nothing overflows.
TextLayout ShrinkToFit(const ShapedText& text, TextBox box, float smallestSize);

} // namespace tolvaris
