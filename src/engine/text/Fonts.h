#pragma once

#include "engine/platform/Math.h"
#include "engine/text/FontWeight.h"
#include "engine/text/RichText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tolvaris {

class Resources;

/// One picture of one font. Faces 0 to 3 are the letter weights.
struct GlyphId {
    static constexpr uint8_t emojiFace = 4;

    uint8_t face = 0;
    uint16_t index = 0;

    bool IsEmoji() const { return face == emojiFace; }
};

/// Lengths are in ems of the glyph's own size.
struct ShapedGlyph {
    GlyphId id;
    float advance = 0;
    Vec2 offset{0, 0};
    /// The first of the characters that the glyph stands for, and the span that holds it.
    uint32_t character = 0;
    uint32_t span = 0;
};

/// Text turned into glyphs. It holds for every font size and line width.
struct ShapedText {
    RichText source;
    std::vector<ShapedGlyph> glyphs;
    ShapedGlyph ellipsis;
};

/// The top row comes first.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// Pixels from the pen to the left column, and up from the baseline to the top row.
    int left = 0;
    int top = 0;
    /// One byte of coverage a pixel for a letter, premultiplied RGBA for an emoji.
    std::vector<uint8_t> pixels;
};

/// The typefaces of the process: letters in four weights, and colour emoji. Needs no graphics context.
class Fonts {
public:
    /// Throws when one of the font files is missing.
    explicit Fonts(const Resources& resources);
    ~Fonts();

    ShapedText Shape(RichText text, FontWeight weight);

    /// How often `Shape` has run.
    uint64_t ShapeCount() const { return shapeCount; }

    /// Emoji come in one size, whatever is asked for. A glyph without a picture gives an empty bitmap.
    GlyphBitmap Rasterize(GlyphId glyph, int pixelsPerEm);

private:
    struct Library;

    std::unique_ptr<Library> library;
    uint64_t shapeCount = 0;
};

} // namespace tolvaris
