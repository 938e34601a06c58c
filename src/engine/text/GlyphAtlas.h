#pragma once

#include "engine/render/Texture.h"
#include "engine/text/Fonts.h"

#include <unordered_map>

namespace tolvaris {

/// Where a glyph's picture is kept.
struct AtlasGlyph {
    /// Null for a glyph that shows nothing.
    TexturePtr page;
    /// `uv.min` belongs to the bottom left corner of `bounds`.
    Rect uv;
    /// Around the pen, in ems.
    Rect bounds;
};

/// Makes the pictures of glyphs when they are first drawn. Letters are distance fields, which stay sharp at any size
/// and give outlines and shadows; emoji are kept in the size nearest to the one on the screen.
class GlyphAtlas {
public:
    static constexpr int fieldPixelsPerEm = 48;
    /// How far a letter's field reaches beyond its outline, in pixels of the field.
    static constexpr int fieldSpread = 8;

    explicit GlyphAtlas(Fonts& typefaces) : fonts(typefaces) {}

    /// The reference holds until `Trim`.
    const AtlasGlyph& Get(GlyphId glyph, float pixelsPerEm);
    /// The glyph of a text that is one symbol, such as an icon's.
    GlyphId Symbol(const std::string& text);

    /// Starts afresh once the pictures take too much memory, as they might in a chat. Call it between frames.
    void Trim();

private:
    /// Fills pages row by row.
    struct Shelves {
        TextureFormat format;
        TexturePtr page;
        int x = 0;
        int y = 0;
        int rowHeight = 0;
    };

    AtlasGlyph MakeLetter(GlyphId glyph);
    AtlasGlyph MakeEmoji(GlyphId glyph, int halvings);
    AtlasGlyph Store(Shelves& shelves, const GlyphBitmap& bitmap, const Rect& bounds);

    Fonts& fonts;
    std::unordered_map<uint32_t, AtlasGlyph> glyphs;
    std::unordered_map<std::string, GlyphId> symbols;
    Shelves letters{TextureFormat::R8};
    Shelves emoji{TextureFormat::Rgba8};
    int pageCount = 0;
};

} // namespace tolvaris
