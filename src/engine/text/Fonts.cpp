/*
 * Turns rich text into glyphs with HarfBuzz and draws single glyphs with FreeType. The constructor
 * opens the faces, and a face's place in their array is the number that glyph ids carry from Shape
 * to Rasterize. Shape cuts the spans into runs of letters or emoji, and ShapeRun appends the
 * glyphs of a run with lengths in ems. The faces and one HarfBuzz buffer are working state that
 * calls write to, so two calls on one object must not overlap.
 */
#include "engine/text/Fonts.h"

#include "engine/platform/Resources.h"
#include "engine/text/Unicode.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tolvaris {
namespace {

// Order matters: LetterFace casts a weight straight to an index into this list, and the emoji font
// has to sit at GlyphId::emojiFace, which is 4.
constexpr std::array faceFiles = {"Inter-Regular.otf", "Inter-SemiBold.otf", "Inter-Bold.otf", "Inter-ExtraBold.otf",
                                  "NotoColorEmoji.ttf"};
constexpr int unitsPerEm = 4096;
constexpr char32_t ellipsisCharacter = 0x2026;
constexpr char32_t missingSymbol = 0x25A1;
/// Symbols below this one that both fonts have (digits, arrows, triangles) are letters unless the text asks otherwise.
constexpr char32_t firstPictograph = 0x2600;

template <auto Release>
struct Releaser {
    template <class T>
    void operator()(T* handle) const {
        Release(handle);
    }
};
template <class T, auto Release>
using Handle = std::unique_ptr<T, Releaser<Release>>;

// Open sets the scale that makes HarfBuzz count in 1/4096 em, so an advance of 2048 gives 0.5.
float ToEms(hb_position_t units) {
    return static_cast<float>(units) / unitsPerEm;
}

// Bold has to stand out even from a heavy base weight: a Regular text goes to Bold, but a Bold one
// goes to ExtraBold.
uint8_t LetterFace(FontWeight weight, bool bold) {
    if (bold)
        weight = weight >= FontWeight::Bold ? FontWeight::ExtraBold : FontWeight::Bold;
    return static_cast<uint8_t>(weight);
}

bool IsControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

} // namespace

struct Fonts::Library {
    struct Face {
        Handle<FT_FaceRec_, FT_Done_Face> outlines;
        Handle<hb_font_t, hb_font_destroy> shaper;
    };

    // Must stand before the faces: members are destroyed in reverse order, and FT_Done_Face needs
    // its library alive.
    Handle<FT_LibraryRec_, FT_Done_FreeType> freeType;
    std::array<Face, faceFiles.size()> faces;
    Handle<hb_buffer_t, hb_buffer_destroy> buffer{hb_buffer_create()};

    Face Open(const std::string& path) const {
        FT_Face outlines = nullptr;
        if (FT_New_Face(freeType.get(), path.c_str(), 0, &outlines) != 0)
            throw std::runtime_error("Cannot read the font " + path);
        const Handle<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(path.c_str()));
        const Handle<hb_face_t, hb_face_destroy> tables(hb_face_create(blob.get(), 0));
        Face face;
        face.outlines.reset(outlines);
        // The HarfBuzz font keeps its own references to the face and its data, so the local
        // handles may let go on return.
        face.shaper.reset(hb_font_create(tables.get()));
        hb_font_set_scale(face.shaper.get(), unitsPerEm, unitsPerEm);
        return face;
    }

    /// 0 when the face lacks the character.
    uint16_t GlyphOf(uint8_t face, char32_t character) const {
        hb_codepoint_t glyph = 0;
        hb_font_get_nominal_glyph(faces[face].shaper.get(), character, &glyph);
        return static_cast<uint16_t>(glyph);
    }

    ShapedGlyph Single(uint8_t face, char32_t character) const {
        const uint16_t index = GlyphOf(face, character);
        return {.id = {face, index}, .advance = ToEms(hb_font_get_glyph_h_advance(faces[face].shaper.get(), index))};
    }

    // A character below 0x80 needs the emoji selector after it, and the emoji font must have the
    // character at all. Then it is an emoji if the letter font lacks it, if the selector asks for
    // it, or if it is a pictograph without the text selector.
    bool StartsEmoji(std::u32string_view text, size_t index) const {
        const char32_t character = text[index];
        const char32_t next = index + 1 < text.size() ? text[index + 1] : 0;
        if (character < 0x80 && next != Unicode::emojiPresentation)
            return false;
        if (GlyphOf(GlyphId::emojiFace, character) == 0)
            return false;
        return GlyphOf(0, character) == 0 || next == Unicode::emojiPresentation ||
               (character >= firstPictograph && next != Unicode::textPresentation);
    }

    void ShapeRun(ShapedText& text, size_t begin, size_t end, uint8_t face, uint32_t span) const {
        const std::u32string& characters = text.source.characters;
        hb_buffer_clear_contents(buffer.get());
        hb_buffer_set_content_type(buffer.get(), HB_BUFFER_CONTENT_TYPE_UNICODE);
        // The index in the whole text goes in as the cluster and comes back with the glyph, which
        // links it to its source character. Controls are shaped as spaces, so a line break still
        // yields a glyph that the layout can find.
        for (size_t at = begin; at < end; ++at)
            hb_buffer_add(buffer.get(), IsControl(characters[at]) ? U' ' : characters[at], static_cast<unsigned>(at));
        hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
        hb_buffer_set_language(buffer.get(), hb_language_from_string("en", -1));
        // Fills in just what is still unset, here the script, so the direction and language above
        // have to be set first.
        hb_buffer_guess_segment_properties(buffer.get());
        // Contextual alternates would turn what a player typed, such as "->" or "3x3", into other symbols.
        const hb_feature_t literal{HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
        hb_shape(faces[face].shaper.get(), buffer.get(), &literal, 1);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
        const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
        for (unsigned at = 0; at < count; ++at) {
            ShapedGlyph glyph{.id = {face, static_cast<uint16_t>(infos[at].codepoint)},
                              .advance = ToEms(places[at].x_advance),
                              .offset = {ToEms(places[at].x_offset), ToEms(places[at].y_offset)}};
            if (glyph.id.index == 0)
                glyph = Single(0, missingSymbol);
            // Set after the replacement above, because Single leaves the character and span at 0.
            glyph.character = infos[at].cluster;
            glyph.span = span;
            text.glyphs.push_back(glyph);
        }
    }
};

Fonts::Fonts(const Resources& resources) : library(std::make_unique<Library>()) {
    FT_Library freeType = nullptr;
    if (FT_Init_FreeType(&freeType) != 0)
        throw std::runtime_error("Cannot start the font rasteriser");
    library->freeType.reset(freeType);
    for (size_t face = 0; face < faceFiles.size(); ++face)
        library->faces[face] = library->Open(resources.FullPath(std::string("fonts/") + faceFiles[face]));
    // The emoji font holds ready-made bitmaps, so its size is picked once here. Rasterize relies
    // on that and sets no size for emoji.
    FT_Select_Size(library->faces[GlyphId::emojiFace].outlines.get(), 0);
}

Fonts::~Fonts() = default;

ShapedText Fonts::Shape(RichText text, FontWeight weight) {
    ++shapeCount;
    ShapedText result{std::move(text), {}, library->Single(LetterFace(weight, false), ellipsisCharacter)};
    const std::u32string& characters = result.source.characters;
    result.glyphs.reserve(characters.size());

    size_t begin = 0;
    for (uint32_t span = 0; span < result.source.spans.size(); ++span) {
        const auto& [spanEnd, format] = result.source.spans[span];
        while (begin < spanEnd) {
            const bool emoji = library->StartsEmoji(characters, begin);
            size_t end = begin + 1;
            // A run stops at the end of its span, after a line break, or where letters and emoji
            // meet. A character that continues a cluster stays in the run even if it is no emoji
            // by itself, since a joined emoji shaped in two faces would fall apart.
            while (end < spanEnd && characters[end - 1] != U'\n' &&
                   (library->StartsEmoji(characters, end) == emoji || Unicode::ContinuesCluster(characters, end)))
                ++end;
            library->ShapeRun(result, begin, end, emoji ? GlyphId::emojiFace : LetterFace(weight, format.bold), span);
            begin = end;
        }
    }
    return result;
}

GlyphBitmap Fonts::Rasterize(GlyphId glyph, int pixelsPerEm) {
    FT_Face face = library->faces.at(glyph.face).outlines.get();
    if (!glyph.IsEmoji())
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm));
    if (FT_Load_Glyph(face, glyph.index, glyph.IsEmoji() ? FT_LOAD_COLOR : FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
        return {};
    const FT_Bitmap& source = face->glyph->bitmap;
    // The copy below counts on one or four bytes a pixel, so another pixel mode gives an empty
    // bitmap, as a missing picture does.
    if (!source.buffer || source.pixel_mode != (glyph.IsEmoji() ? FT_PIXEL_MODE_BGRA : FT_PIXEL_MODE_GRAY))
        return {};

    GlyphBitmap result{static_cast<int>(source.width),
                       static_cast<int>(source.rows),
                       face->glyph->bitmap_left,
                       face->glyph->bitmap_top,
                       {}};
    const size_t rowBytes = size_t{source.width} * (glyph.IsEmoji() ? 4 : 1);
    result.pixels.resize(rowBytes * source.rows);
    // Rows are copied one by one because the pitch may include padding, and the signed offset
    // allows for a negative pitch.
    for (size_t row = 0; row < source.rows; ++row)
        std::copy_n(source.buffer + static_cast<ptrdiff_t>(row) * source.pitch, rowBytes,
                    &result.pixels[row * rowBytes]);
    // FreeType delivers BGRA, so the first and third bytes of a pixel change places.
    if (glyph.IsEmoji())
        for (size_t at = 0; at < result.pixels.size(); at += 4)
            std::swap(result.pixels[at], result.pixels[at + 2]);
    return result;
}

} // namespace tolvaris
