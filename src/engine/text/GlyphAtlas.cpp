/*
 * Draws glyphs on first use, packs them into texture pages and remembers where they lie. Get looks
 * a glyph up by face, index and number of halvings; on a miss MakeLetter or MakeEmoji builds the
 * bitmap and Store puts it on the current page of its kind. Letters and emoji fill separate pages,
 * but share the page count that Trim checks.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/text/DistanceField.h"

namespace tolvaris {
namespace {

/// A page of letters and one of emoji take the same megabyte; a few emoji would leave most of a larger page empty.
constexpr int letterPageSide = 1024;
constexpr int emojiPageSide = 512;
constexpr int gutter = 2;
constexpr int mostPages = 12;
constexpr float emojiPixelsPerEm = 109;
constexpr int mostHalvings = 3;
/// An emoji's box in a line of text, centred on the capitals.
const Rect emojiBounds{{0.03f, -0.2f}, {1.22f, 0.92f}};

GlyphBitmap Halve(const GlyphBitmap& source) {
    GlyphBitmap half{source.width / 2, source.height / 2};
    const size_t rowBytes = static_cast<size_t>(source.width) * 4;
    half.pixels.reserve(source.pixels.size() / 4);
    for (size_t y = 0; y < static_cast<size_t>(half.height); ++y) {
        for (size_t byte = 0; byte < static_cast<size_t>(half.width) * 4; ++byte) {
            // Byte 5 of a half row is channel 1 of pixel 1, so its block starts at byte 9 of the
            // source row. Adding 2 rounds the average, and an odd last row or column is dropped.
            const uint8_t* first = &source.pixels[2 * y * rowBytes + byte / 4 * 8 + byte % 4];
            half.pixels.push_back(
                static_cast<uint8_t>((first[0] + first[4] + first[rowBytes] + first[rowBytes + 4] + 2) / 4));
        }
    }
    return half;
}

int PageSide(TextureFormat format) {
    return format == TextureFormat::R8 ? letterPageSide : emojiPageSide;
}

} // namespace

const AtlasGlyph& GlyphAtlas::Get(GlyphId glyph, float pixelsPerEm) {
    int halvings = 0;
    // Picks the smallest picture that is not below the wanted size, within three halvings. For 30
    // pixels, 54.5 is still enough and 27.25 is not, so the result is one halving. Letters stay at
    // 0 and share one entry for all sizes.
    for (float size = emojiPixelsPerEm / 2; glyph.IsEmoji() && halvings < mostHalvings && size >= pixelsPerEm;
         size /= 2)
        ++halvings;
    const auto key = static_cast<uint32_t>(halvings << 24 | glyph.face << 16 | glyph.index);
    const auto [entry, added] = glyphs.try_emplace(key);
    // A glyph without a picture is stored too, so it is not rasterised again on the next call.
    if (added)
        entry->second = glyph.IsEmoji() ? MakeEmoji(glyph, halvings) : MakeLetter(glyph);
    return entry->second;
}

GlyphId GlyphAtlas::Symbol(const std::string& text) {
    const auto [entry, added] = symbols.try_emplace(text);
    // An empty text shapes to no glyphs, and at(0) would throw, so it keeps the default id.
    if (added && !text.empty())
        entry->second = fonts.Shape(PlainText(text), FontWeight::Bold).glyphs.at(0).id;
    return entry->second;
}

void GlyphAtlas::Trim() {
    if (pageCount <= mostPages)
        return;
    glyphs.clear();
    // Without a page, the next Store opens a new one. The symbols stay, as they hold ids and no
    // pages.
    letters.page = emoji.page = nullptr;
    pageCount = 0;
}

AtlasGlyph GlyphAtlas::MakeLetter(GlyphId glyph) {
    const GlyphBitmap field = MakeDistanceField(fonts.Rasterize(glyph, 2 * fieldPixelsPerEm), fieldSpread);
    const float em = fieldPixelsPerEm;
    return Store(letters, field,
                 {Vec2(field.left, field.top - field.height) / em, Vec2(field.left + field.width, field.top) / em});
}

AtlasGlyph GlyphAtlas::MakeEmoji(GlyphId glyph, int halvings) {
    GlyphBitmap picture = fonts.Rasterize(glyph, 0);
    for (; halvings > 0; --halvings)
        picture = Halve(picture);
    return Store(emoji, picture, emojiBounds);
}

AtlasGlyph GlyphAtlas::Store(Shelves& shelves, const GlyphBitmap& bitmap, const Rect& bounds) {
    if (bitmap.pixels.empty())
        return {};
    const int pageSize = PageSide(shelves.format);
    if (shelves.x + bitmap.width + gutter > pageSize) {
        shelves.x = gutter;
        shelves.y += std::exchange(shelves.rowHeight, 0) + gutter;
    }
    if (!shelves.page || shelves.y + bitmap.height + gutter > pageSize) {
        const TextureSettings settings{.width = pageSize, .height = pageSize, .format = shelves.format};
        shelves = {shelves.format, std::make_shared<Texture>(settings, "Glyphs"), gutter, gutter};
        ++pageCount;
    }
    const int x = shelves.x;
    const int y = shelves.y;
    shelves.page->SetRegion(x, y, bitmap.width, bitmap.height, std::as_bytes(std::span(bitmap.pixels)));
    shelves.x += bitmap.width + gutter;
    shelves.rowHeight = std::max(shelves.rowHeight, bitmap.height);
    const float side = pageSize;
    // The top row is uploaded at y, so the bottom of the glyph has the larger v and goes into the
    // minimum corner.
    return {shelves.page, {Vec2(x, y + bitmap.height) / side, Vec2(x + bitmap.width, y) / side}, bounds};
}

} // namespace tolvaris
