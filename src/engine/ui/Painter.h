#pragma once

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Affine.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FillMethod.h"
#include "engine/ui/Sprite.h"

#include <array>

namespace tolvaris {

/// What a widget inherits from those above it.
struct PaintState {
    /// From the widget's own units to pixels, or on a world canvas to the canvas's units.
    Affine transform;
    Color tint;
    float grey = 0;
    ClipRegion clip;
};

/// A rectangle with round corners.
struct BoxLook {
    Color color;
    /// Of the lower edge, for a gradient.
    std::optional<Color> bottomColor;
    /// Half the shorter side at most, which makes a circle or a pill.
    float radius = 0;
    float border = 0;
    Color borderColor = Color::Clear();
    /// Above 0, only a band this wide along the edge is painted.
    float ring = 0;
    float blur = 0;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    /// Where a radial fill starts, in degrees clockwise from the top.
    float fillStart = 0;
    /// The share of grey in a sprite.
    float grey = 0;
    const Material* material = nullptr;
};

struct TextLook {
    Color color;
    float outline = 0;
    Color outlineColor = Color::Black();
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{0, 0};
};

/// Turns boxes, sprites and text into triangles. Everything passed must live until the list is submitted.
class Painter {
public:
    Painter(DrawList& target, GlyphAtlas& glyphAtlas, bool onScreen)
        : list(target), atlas(glyphAtlas), snap(onScreen) {}

    void DrawBox(const Rect& rect, const BoxLook& look);
    /// A symbol keeps its shape and is centred; a texture is stretched. `look.color` tints either.
    void DrawSprite(const Rect& rect, const Sprite& sprite, const BoxLook& look);
    /// A filled triangle in the current widget's units, its edges smoothed over a pixel.
    void DrawTriangle(const std::array<Vec2, 3>& corners, Color color);
    void DrawText(Vec2 topLeft, const ShapedText& text, const TextLayout& layout, const TextLook& look);
    /// Limits what is painted from now on to a rectangle of the current widget. World canvases are never clipped.
    /// Toward each side, what is painted fades over `softness` down to `faintest` right at the side, where it ends.
    void ClipTo(const Rect& rect, const Insets& softness, const Insets& faintest = {});

    PaintState state;

private:
    /// One of the passes that make up a text.
    struct Ink {
        /// Absent for the pass that paints the text in its own colours.
        std::optional<Color> color;
        float grow = 0;
        float blur = 0;
        Vec2 offset{0, 0};
        /// Left out where the letters' own pass covers, as far as they are faded.
        bool underLetters = false;
    };

    Color32 Shade(Color color) const;
    bool SnapsToPixels() const;
    void Emit(const Rect& rect, const BoxLook& look, const TexturePtr* texture, const Rect& uv, bool straightAlpha);
    void DrawInk(Vec2 topLeft, const ShapedText& text, const TextLayout& layout, Color color, const Ink& ink);
    void AppendGlyph(const AtlasGlyph& glyph, Vec2 pen, float size, WidgetVertex vertex);
    void FlushGlyphs();

    DrawList& list;
    GlyphAtlas& atlas;
    bool snap;
    /// Glyphs of one page that wait to be added together.
    const TexturePtr* glyphPage = nullptr;
    std::vector<WidgetVertex> glyphVertices;
    std::vector<uint32_t> glyphCorners;
};

} // namespace tolvaris
