/*
 * Sets text in two kept steps and answers questions about the result. Shaped turns the text into
 * glyphs; Fitted lays these out in the padded rectangle and does so again when its size has
 * changed. A new text throws both steps away, while a new font size or line limit drops only the
 * fit. Since Fitted reads the last rectangle, several queries bring the layout up to date before
 * calling it.
 */
#include "engine/ui/Label.h"

#include "core/Text.h"
#include "engine/ui/Painter.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <limits>

namespace tolvaris {
namespace {

constexpr float defaultShrinkLimit = 0.6f;

// Decides whether a kept size may be used again. A setting that changes the layout must be
// compared here, or Measure returns a stale size.
bool SameBox(const TextBox& a, const TextBox& b) {
    return a.fontSize == b.fontSize && a.width == b.width && a.height == b.height && a.lineHeight == b.lineHeight &&
           a.alignment == b.alignment && a.wrap == b.wrap && a.truncate == b.truncate && a.maxLines == b.maxLines;
}

/// The size of a text set into a box, kept until the box changes: a crowd's name plates ask for it several times
/// in each frame, and setting the text is what costs.
struct Measured {
    TextBox box;
    Vec2 size{0};
};

Vec2 Measure(const ShapedText& text, std::optional<Measured>& kept, const TextBox& box) {
    if (!kept || !SameBox(kept->box, box))
        kept = Measured{box, LayOutText(text, box).size};
    return kept->size;
}

} // namespace

struct Label::Typeset {
    ShapedText shaped;
    // The size `layout` was made for. Empty means that it must be made again, though the shaped
    // glyphs are still good.
    std::optional<Vec2> fittedSize;
    TextLayout layout;
    // Two slots, as width and height are asked for with different boxes and would keep replacing
    // each other in one.
    std::optional<Measured> unbounded;
    std::optional<Measured> ofWidth;
};

// Defined here because the owning pointer needs the complete Typeset to destroy it.
Label::Label() = default;
Label::~Label() = default;

void Label::Assign(std::string value, bool hasTags) {
    // Kept in a variable so that both changes are made: joined directly by ||, a changed text
    // would skip the update of `isPlain`.
    const bool textChanged = Change(text, std::move(value));
    if (Change(isPlain, !hasTags) || textChanged) {
        typeset.reset();
        GetRectTransform().MarkLayoutStale();
    }
}

void Label::SetMaxLines(int value) {
    if (!Change(maxLines, std::max(value, 0)))
        return;
    // The glyphs do not depend on the line limit. The measured sizes need no reset either, since
    // their boxes hold the limit and are compared.
    if (typeset)
        typeset->fittedSize.reset();
    GetRectTransform().MarkLayoutStale();
}

std::string Label::ShownText() const {
    return richText && !isPlain ? StripRichText(text) : text;
}

void Label::SetFontSize(float value) {
    if (!Change(fontSize, value))
        return;
    if (typeset)
        typeset->fittedSize.reset();
    GetRectTransform().MarkLayoutStale();
}

Label::Typeset& Label::Shaped() {
    if (!typeset)
        typeset = std::make_unique<Typeset>(
            Typeset{Ui().GetFonts().Shape(richText && !isPlain ? ParseRichText(text) : PlainText(text), weight)});
    return *typeset;
}

// A limit of two or more lines wraps under any overflow mode; a limit of 0 or 1 leaves that to the
// mode. Shrink asks for truncation as well as Ellipsis does.
TextBox Label::Box(Vec2 size) const {
    return {.fontSize = fontSize,
            .width = size.x,
            .height = size.y,
            .lineHeight = lineHeight,
            .alignment = ShareBefore(align),
            .wrap = overflow == TextOverflow::Wrap || maxLines > 1,
            .truncate = overflow == TextOverflow::Shrink || overflow == TextOverflow::Ellipsis,
            .maxLines = maxLines};
}

TextLayout Label::Fit(Vec2 size) {
    if (overflow != TextOverflow::Shrink)
        return LayOutText(Shaped().shaped, Box(size));
    // Without a minimum of its own, a label of font size 40 passes 24 as its limit.
    return ShrinkToFit(Shaped().shaped, Box(size), minFontSize > 0 ? minFontSize : fontSize * defaultShrinkLimit);
}

Label::Typeset& Label::Fitted() {
    const RectTransform& rect = GetRectTransform();
    const Vec2 size = rect.Padding().Shrink(rect.LastRect()).Size();
    Typeset& current = Shaped();
    // An empty `fittedSize` differs from any size, so the first call and the one after a reset
    // both lay the text out.
    if (current.fittedSize != size) {
        current.layout = Fit(size);
        current.fittedSize = size;
    }
    return current;
}

Vec2 Label::TopLeft(const TextLayout& layout) const {
    const Rect area = GetRectTransform().Padding().Shrink(GetRectTransform().LastRect());
    // Y runs upward, so the free height is taken off the top edge: in an area 100 high, text 40
    // high with a share of 0.5 starts 30 below the top.
    return {area.min.x, area.max.y - (area.Height() - layout.size.y) * ShareBefore(verticalAlign)};
}

float Label::PreferredWidth() {
    Typeset& current = Shaped();
    return Measure(current.shaped, current.unbounded, Box(Vec2(TextBox::unbounded))).x;
}

float Label::PreferredHeight(float width) {
    // At the full font size, so that a shrunk label takes as much height as its neighbours.
    Typeset& current = Shaped();
    return Measure(current.shaped, current.ofWidth, Box({width, TextBox::unbounded})).y;
}

std::optional<std::string> Label::LinkAt(Vec2 pixel) {
    const Vec2 point = GetRectTransform().ScreenToLocal(pixel);
    const Typeset& current = Fitted();
    // Glyphs are placed relative to the top left of the text, so the point is moved there first.
    const PlacedGlyph* const glyph = current.layout.GlyphAt(point - TopLeft(current.layout));
    const RichText& source = current.shaped.source;
    // No glyph under the point and a glyph without a link both end in a negative number and give
    // no link.
    const int link = glyph ? source.spans[glyph->span].format.link : -1;
    return link >= 0 ? std::optional(source.links[static_cast<size_t>(link)]) : std::nullopt;
}

// Measures up to `count` lines from the bottom, after passing over the lowest `skipped`. Both are
// cut to the lines that exist, and the result is zero when none are left.
Vec2 Label::LastLinesSize(int count, int skipped) {
    if (text.empty() || count <= 0)
        return {0, 0};
    const TextLayout& layout = Fitted().layout;
    skipped = std::clamp(skipped, 0, layout.lineCount);
    const int lines = std::min(count, layout.lineCount - skipped);
    if (layout.glyphs.empty() || lines <= 0)
        return {0, 0};
    const float spacing = layout.fontSize * lineHeight;
    // Baselines run down from the top, so the last lines are the lowest.
    const float lowest =
        std::ranges::min(layout.glyphs, {}, [](const PlacedGlyph& glyph) { return glyph.position.y; }).position.y;
    // The band reaches from half a line below the first baseline wanted to half a line above the
    // last. With a spacing of 50, the lowest baseline at -180, one line skipped and two wanted, it
    // runs from -155 to -55 and takes the baselines at -130 and -80.
    const float from = lowest + (static_cast<float>(skipped) - 0.5f) * spacing;
    const float to = lowest + (static_cast<float>(skipped + lines) - 0.5f) * spacing;
    float width = 0;
    for (const PlacedGlyph& glyph : layout.glyphs)
        if (glyph.position.y >= from && glyph.position.y < to)
            width = std::max(width, glyph.position.x + glyph.advance);
    return {width, static_cast<float>(lines) * spacing};
}

// Returns the text as it is broken into lines. A line ends where the next begins and the last runs
// to the end of the text; tags are not included, as the characters come from the parsed source.
std::vector<std::string> Label::SetLines() {
    GetRectTransform().UpdateLayout();
    const Typeset& current = Fitted();
    const std::u32string& characters = current.shaped.source.characters;
    const std::vector<std::uint32_t>& begins = current.layout.lineBegins;
    std::vector<std::string> lines;
    for (std::size_t line = 0; line < begins.size(); ++line) {
        const std::size_t end = line + 1 < begins.size() ? begins[line + 1] : characters.size();
        std::string& shown = lines.emplace_back();
        for (std::size_t at = begins[line]; at < std::min(end, characters.size()); ++at)
            AppendUtf8(shown, characters[at]);
    }
    return lines;
}

bool Label::IsOverflowing() {
    GetRectTransform().UpdateLayout();
    return Fitted().layout.overflows;
}

float Label::FittedFontSize() {
    // An empty text has nothing to fit, so the size that was set is returned without shaping.
    if (text.empty())
        return fontSize;
    GetRectTransform().UpdateLayout();
    return Fitted().layout.fontSize;
}

Rect Label::TextArea() {
    if (text.empty())
        return {};
    GetRectTransform().UpdateLayout();
    const TextLayout& layout = Fitted().layout;
    if (layout.glyphs.empty())
        return {};
    // Starts inside out, so that the first glyph sets both ends.
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (const PlacedGlyph& glyph : layout.glyphs) {
        left = std::min(left, glyph.position.x);
        right = std::max(right, glyph.position.x + glyph.advance);
    }
    const Vec2 topLeft = TopLeft(layout);
    // The sides hug the glyphs, but the height is that of the whole layout, in the label's own
    // units.
    return {{topLeft.x + left, topLeft.y - layout.size.y}, {topLeft.x + right, topLeft.y}};
}

Rect Label::ScreenTextArea() {
    const Rect area = TextArea();
    if (area.IsEmpty())
        return {};
    // A turned label is covered by the box around its four corners.
    Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2& corner : {area.min, Vec2(area.min.x, area.max.y), area.max, Vec2(area.max.x, area.min.y)}) {
        const Vec2 pixel(Object().TransformPoint(Vec3(corner, 0)));
        box = {glm::min(box.min, pixel), glm::max(box.max, pixel)};
    }
    return box;
}

void Label::Paint(Painter& painter) {
    // Leaves before Fitted, so that an empty or invisible label costs no shaping or layout here.
    if (text.empty() || Alpha() <= 0)
        return;
    const Typeset& current = Fitted();
    painter.DrawText(TopLeft(current.layout), current.shaped, current.layout,
                     {GetColor(), outline, outlineColor, shadowColor, shadowOffset});
}

std::string Label::Describe() const {
    return '"' + ShownText() + '"';
}

} // namespace tolvaris
