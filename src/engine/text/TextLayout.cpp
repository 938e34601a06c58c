/*
 * Breaks shaped text into lines, places the glyphs with y pointing up, and can look for a font
 * size that fits. Typesetter works one line ahead: Break finds where a line ends, HasRoomForBoth
 * decides whether another may follow, and Place emits the line, with an ellipsis if it is cut.
 * Align shifts the lines last. ShrinkToFit repeats the layout on the same glyphs, since their
 * lengths are in ems.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace tolvaris {
namespace {

/// Capitals are centred on their line, so that a word looks centred in a button.
constexpr float capHeight = 0.727f;
/// A text laid out again at its own measured size must not break because of rounding.
constexpr float slack = 0.05f;
constexpr int shrinkSteps = 5;

class Typesetter {
public:
    Typesetter(const ShapedText& shaped, const TextBox& room) : text(shaped), box(room) {}

    TextLayout Run() {
        layout.fontSize = box.fontSize;
        layout.glyphs.reserve(Count());
        Line line = Break(0);
        // Looking ahead is needed because the ellipsis belongs on the last line that stays. A line
        // break at the very end of the text starts no further line, as next then equals the count.
        while (line.next < Count()) {
            const Line following = Break(line.next);
            if (!HasRoomForBoth(line, following)) {
                layout.overflows = true;
                break;
            }
            Place(line, false);
            line = following;
        }
        Place(line, line.next < Count());
        layout.overflows |= layout.size.y > box.height + slack;
        // Comes last because a box of unbounded width aligns to the widest line, known once all
        // are placed.
        Align();
        return std::move(layout);
    }

private:
    /// Glyphs from `begin` to `end` are shown; the following line starts at `next`.
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        size_t next = 0;
    };

    struct PlacedLine {
        size_t end = 0;
        float width = 0;
    };

    size_t Count() const { return text.glyphs.size(); }
    char32_t Character(size_t glyph) const { return text.source.characters[text.glyphs[glyph].character]; }
    float Size(const ShapedGlyph& glyph) const { return box.fontSize * text.source.spans[glyph.span].format.scale; }
    float Advance(size_t glyph) const { return text.glyphs[glyph].advance * Size(text.glyphs[glyph]); }
    // Takes in line breaks and other controls, but not the no-break space, which therefore holds
    // its words together.
    bool IsSpace(size_t glyph) const { return Character(glyph) <= U' '; }
    bool StartsCluster(size_t glyph) const { return text.glyphs[glyph].character != text.glyphs[glyph - 1].character; }

    bool MayBreakBefore(size_t glyph) const {
        if (IsSpace(glyph - 1) || text.glyphs[glyph - 1].id.IsEmoji())
            return true;
        // A hyphen allows a break after it when it follows a word, as in "well-known", but not at
        // the start of one, as in "-5".
        return Character(glyph - 1) == U'-' && glyph >= 2 && !IsSpace(glyph - 2);
    }

    Line Break(size_t begin) {
        float width = 0;
        size_t wordStart = begin;
        for (size_t at = begin; at < Count(); ++at) {
            if (Character(at) == U'\n')
                return {begin, at, at + 1};
            width += Advance(at);
            // Spaces add to the width but never force a break, so they may hang over the edge.
            // StartsCluster looks at the glyph before, so the test against begin has to come
            // first.
            if (!box.wrap || at == begin || IsSpace(at) || !StartsCluster(at))
                continue;
            // Comes before the width test, as the glyph that no longer fits may itself start a
            // word. In "ab cd" with no room for c, the word start is 3, the line ends at 2 without
            // its space, and the next begins at 3.
            if (MayBreakBefore(at))
                wordStart = at;
            if (width <= box.width + slack)
                continue;
            // A word wider than the line is broken here. As the first glyph is skipped above, the
            // line holds at least one glyph and the layout moves on.
            if (wordStart == begin) {
                layout.overflows = true;
                return {begin, at, at};
            }
            size_t end = wordStart;
            while (end > begin && IsSpace(end - 1))
                --end;
            return {begin, end, wordStart};
        }
        return {begin, Count(), Count()};
    }

    float LargestSize(const Line& line) const {
        float size = 0;
        for (size_t at = line.begin; at < line.end; ++at)
            size = std::max(size, Size(text.glyphs[at]));
        return size > 0 ? size : box.fontSize;
    }

    bool HasRoomForBoth(const Line& line, const Line& following) const {
        // The count leaves out both lines in question. With a limit of 2, the first pair passes as
        // 0 + 2, and the next fails as 1 + 2.
        if (box.maxLines > 0 && layout.lineCount + 2 > box.maxLines)
            return false;
        const float height = layout.size.y + (LargestSize(line) + LargestSize(following)) * box.lineHeight;
        return !box.truncate || height <= box.height + slack;
    }

    void Place(Line line, bool moreFollows) {
        float width = 0;
        for (size_t at = line.begin; at < line.end; ++at)
            width += Advance(at);
        // Padding can leave a box less than no room, which an empty line still fits.
        const bool tooWide = line.end > line.begin && width > box.width + slack;
        layout.overflows |= tooWide;

        const bool cut = moreFollows || (tooWide && box.truncate);
        const float size = LargestSize(line);
        if (cut) {
            // The ellipsis takes the size of the glyph it follows, so reserving room at the line's
            // largest size is enough.
            const float room = box.width - text.ellipsis.advance * size;
            while (line.end > line.begin && (width > room || IsSpace(line.end - 1)))
                width -= Advance(--line.end);
        }

        layout.lineBegins.push_back(line.begin < Count() ? text.glyphs[line.begin].character
                                                         : static_cast<std::uint32_t>(text.source.characters.size()));
        // Size 32 with line height 1.25 puts the baseline 31.63 below the top of a line of 40.
        // Capitals are 23.26 high, which leaves 8.37 above and below them.
        Vec2 pen{0, -layout.size.y - size * (box.lineHeight + capHeight) / 2};
        for (size_t at = line.begin; at < line.end; ++at)
            Emit(text.glyphs[at], pen);
        if (cut) {
            const ShapedGlyph& last = text.glyphs[line.end > line.begin ? line.end - 1 : line.begin];
            Emit({text.ellipsis.id, text.ellipsis.advance, {0, 0}, last.character, last.span}, pen);
        }
        lines.push_back({layout.glyphs.size(), pen.x});
        layout.size = {std::max(layout.size.x, pen.x), layout.size.y + size * box.lineHeight};
        ++layout.lineCount;
    }

    void Emit(const ShapedGlyph& glyph, Vec2& pen) {
        const float size = Size(glyph);
        layout.glyphs.push_back(
            {glyph.id, pen + glyph.offset * size, size, glyph.advance * size, glyph.character, glyph.span});
        pen.x += glyph.advance * size;
    }

    void Align() {
        // A line of 120 in a box of 200 moves by 40 when centred. A line wider than the box moves
        // left and sticks out on both sides.
        const float width = std::isfinite(box.width) ? box.width : layout.size.x;
        size_t at = 0;
        for (const PlacedLine& line : lines)
            for (; at < line.end; ++at)
                layout.glyphs[at].position.x += (width - line.width) * box.alignment;
    }

    const ShapedText& text;
    const TextBox& box;
    TextLayout layout;
    std::vector<PlacedLine> lines;
};

} // namespace

const PlacedGlyph* TextLayout::GlyphAt(Vec2 point) const {
    // Neighbours share an edge, and there the earlier glyph wins. At size 20 a glyph reaches from
    // 7 below the baseline to 21 above it.
    for (const PlacedGlyph& glyph : glyphs) {
        const Vec2 local = point - glyph.position;
        if (local.x >= 0 && local.x <= glyph.advance && local.y >= -0.35f * glyph.size && local.y <= 1.05f * glyph.size)
            return &glyph;
    }
    return nullptr;
}

TextLayout LayOutText(const ShapedText& text, const TextBox& box) {
    return Typesetter(text, box).Run();
}

TextLayout ShrinkToFit(const ShapedText& text, TextBox box, float smallestSize) {
    TextLayout best = LayOutText(text, box);
    if (!best.overflows || smallestSize >= box.fontSize)
        return best;
    float tooLarge = box.fontSize;
    box.fontSize = smallestSize;
    // If even the smallest size overflows, the loop is skipped and this layout is returned with
    // its flag set.
    best = LayOutText(text, box);
    for (int step = 0; step < shrinkSteps && !best.overflows; ++step) {
        // The best layout fits and tooLarge does not, and each step keeps it so. Between 16 and 32
        // it tries 24, then 28 or 20.
        box.fontSize = (best.fontSize + tooLarge) / 2;
        TextLayout attempt = LayOutText(text, box);
        if (attempt.overflows)
            tooLarge = box.fontSize;
        else
            best = std::move(attempt);
    }
    return best;
}

} // namespace tolvaris
