/*
 * Builds the vertices for boxes, sprites, triangles and text and adds them to the draw list with a
 * brush and the current clip. Boxes and textures go through Emit, which works in pixels around the
 * box's centre and leaves round corners, borders and blur to the brush. Text and symbols go
 * through AppendGlyph, which gathers glyphs of one atlas page until FlushGlyphs adds them in one
 * go. Everything reads the public `state`, so a caller sets the transform, tint and clip before it
 * draws.
 */
#include "engine/ui/Painter.h"

#include <array>

namespace tolvaris {
namespace {

// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr std::array<uint32_t, 6> quadCorners = {0, 1, 2, 0, 2, 3};
/// The band between an outer quad (0 to 3) and an inner one (4 to 7).
constexpr std::array<uint32_t, 24> frameCorners = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5,
                                                   2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
/// A shape's plain middle of at least this many pixels is worth its own, cheaper quad.
constexpr float smallestFlatArea = 64 * 64;
/// How deep a round corner cuts into its square, as a share of the radius.
constexpr float cornerDepth = 0.3f;
// How far a glyph's distance field reaches beyond its ink, in ems, the unit of a glyph's bounds.
constexpr float fieldEms = static_cast<float>(GlyphAtlas::fieldSpread) / GlyphAtlas::fieldPixelsPerEm;
/// The share of an icon's box that the ink of a letter symbol fills.
constexpr float symbolInk = 0.72f;

// Goes round from `min` by way of the lower right corner; the index tables above depend on this
// order.
std::array<Vec2, 4> Corners(const Rect& rect) {
    return {rect.min, Vec2(rect.max.x, rect.min.y), rect.max, Vec2(rect.min.x, rect.max.y)};
}

Rect Around(Vec2 center, Vec2 halfSize) {
    return {center - halfSize, center + halfSize};
}

// The field is 0.5 at a letter's edge and falls outward, so a lower threshold makes the letter
// thicker. Growing by half of `fieldEms` gives 0.25. The cap of 0.8 keeps the threshold at 0.1 or
// more, because at 0 the whole quad would fill.
WidgetVertex LetterVertex(Color32 color, float growEms, float blurEms) {
    const float edge = 0.5f - std::min(growEms / fieldEms, 0.8f) / 2;
    return {.color = color, .shape = {edge, 0, 0, 0}, .edge = {blurEms * GlyphAtlas::fieldPixelsPerEm, 0, 0}};
}

} // namespace

// Grey comes before the tint, so a tint still colours a widget that is fully grey.
Color32 Painter::Shade(Color color) const {
    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return ToColor32(Lerp(color, Color{luminance, luminance, luminance, color.a}, state.grey) * state.tint);
}

// Rounding only makes sense while the widget's axes run along those of the screen; a turned or
// mirrored widget keeps its exact place.
bool Painter::SnapsToPixels() const {
    const Affine& map = state.transform;
    return snap && map.right.y == 0 && map.up.x == 0 && map.right.x > 0 && map.up.y > 0;
}

// The clip only ever shrinks here. A caller that needs the wider one back must keep a copy of it.
void Painter::ClipTo(const Rect& rect, const Insets& softness, const Insets& faintest) {
    if (!snap)
        return;
    // A turned rectangle clips to the upright box around it.
    const Rect bounds = rect.IsEmpty() ? Rect{} : state.transform.Bounds(rect);
    const Rect pixels{glm::round(bounds.min), glm::round(bounds.max)};
    const Vec2 scale(glm::length(state.transform.right), glm::length(state.transform.up));
    auto& [outer, soft, faint] = state.clip;
    // Each side is the inner clip's where that lies within the outer one.
    const bool left = pixels.min.x >= outer.min.x, top = pixels.max.y <= outer.max.y,
               right = pixels.max.x <= outer.max.x, bottom = pixels.min.y >= outer.min.y;
    // Softness is given in widget units and scaled to pixels; `faintest` is a level and stays as
    // it is. With an outer clip from 0 to 100 and an inner one from 20 to 150, the left side takes
    // the new values and the right side keeps the old ones.
    soft = {left ? softness.left * scale.x : soft.left, top ? softness.top * scale.y : soft.top,
            right ? softness.right * scale.x : soft.right, bottom ? softness.bottom * scale.y : soft.bottom};
    faint = {left ? faintest.left : faint.left, top ? faintest.top : faint.top, right ? faintest.right : faint.right,
             bottom ? faintest.bottom : faint.bottom};
    // Must come last, as the four comparisons need the outer rectangle as it was.
    outer = outer.Intersection(pixels);
}

void Painter::DrawBox(const Rect& rect, const BoxLook& look) {
    Emit(rect, look, nullptr, {Vec2(0), Vec2(1)}, false);
}

void Painter::DrawSprite(const Rect& rect, const Sprite& sprite, const BoxLook& look) {
    if (const TexturePtr& texture = sprite.GetTexture()) {
        // On the screen a unit is a pixel once transformed; a label in the world has no fixed size in pixels.
        if (snap)
            texture->NoteShown(std::max(rect.Width(), rect.Height()) * glm::length(state.transform.up));
        // What a camera draws comes out premultiplied.
        Emit(rect, look, &texture, {Vec2(0), Vec2(1)}, !texture->Settings().depth);
        return;
    }
    if (!sprite || rect.IsEmpty())
        return;
    const float side = std::min(rect.Width(), rect.Height());
    const GlyphId id = atlas.Symbol(sprite.Symbol());
    const AtlasGlyph& glyph = atlas.Get(id, side * glm::length(state.transform.up) * (snap ? 0.9f : 2));
    if (!glyph.page)
        return;
    const Vec2 extent = glyph.bounds.Size();
    if (id.IsEmoji()) {
        // An emoji is as high as the shorter side and keeps its proportions: bounds of 1.2 by 1 em
        // in a side of 20 give a box of 24 by 20.
        Emit(Around(rect.Center(), extent * (side / extent.y / 2)), look, &glyph.page, glyph.uv, false);
        return;
    }
    // The bounds include the field's margin on both sides, so it is taken off to measure the ink
    // alone. In a side of 50 the longer side of the ink becomes 36.
    const float size = side * symbolInk / (std::max(extent.x, extent.y) - 2 * fieldEms);
    // The pen is the glyph's origin, not its middle, hence the shift by the centre of the bounds.
    AppendGlyph(glyph, rect.Center() - glyph.bounds.Center() * size, size, LetterVertex(Shade(look.color), 0, 0));
    FlushGlyphs();
}

void Painter::Emit(const Rect& rect, const BoxLook& look, const TexturePtr* texture, const Rect& uv,
                   bool straightAlpha) {
    const bool partial = look.fill != FillMethod::None && look.fillAmount < 1;
    const Color bottomColor = look.bottomColor.value_or(look.color);
    // Hollow means that the middle stays unpainted: a ring, or a box whose colours are both
    // transparent. Such a box is still drawn if it has a border.
    const bool hollow = look.ring > 0 || (look.color.a <= 0 && bottomColor.a <= 0);
    if (rect.IsEmpty() || (partial && !(look.fillAmount > 0)) || (hollow && look.ring <= 0 && look.border <= 0))
        return;

    // Shapes are worked out after scaling, so that a bar scaled along one axis keeps round corners.
    const Vec2 scale(glm::length(state.transform.right), glm::length(state.transform.up));
    // Radius, border and blur all take the larger scale: at 2 by 1, a radius of 4 becomes 8 pixels
    // along both axes.
    const float unit = std::max(scale.x, scale.y);
    // The axes have length 1 and the origin is the centre, so local coordinates are pixels from
    // the middle of the box.
    Affine frame{state.transform.right / scale.x, state.transform.up / scale.y, state.transform.Point(rect.Center())};
    Vec2 half = rect.Size() * scale / 2.0f;
    float border = (look.ring > 0 ? look.ring : look.border) * unit;
    const bool snapped = SnapsToPixels() && look.blur <= 0;
    if (snapped) {
        // A box from 10.4 to 30.8 becomes 10 to 31, and a neighbour that begins at 30.8 begins at
        // 31 too. Rounding the width by itself would give 20 and leave a gap.
        const Vec2 corner = glm::round(frame.origin - half);
        // Squares stay square, or circles would not be round; other boxes must meet their neighbours exactly.
        const Vec2 size =
            half.x == half.y && look.radius > 0 ? glm::round(half * 2.0f) : glm::round(frame.origin + half) - corner;
        // At least one pixel remains, so that a thin line does not vanish.
        half = glm::max(size, 1.0f) / 2.0f;
        frame.origin = corner + half;
        border = border > 0 ? std::max(std::round(border), 1.0f) : 0;
    }
    // Capped after the snapping, against the half size that is really drawn.
    const float radius = std::min({look.radius * unit, half.x, half.y});
    const float blur = look.blur * unit;
    const bool sector = partial && look.fill == FillMethod::Radial;
    // A snapped box without any of these has its edges on pixel borders and needs no smoothing.
    // One that is not snapped needs the shape brush for smooth edges.
    const bool shaped = radius > 0 || border > 0 || blur > 0 || sector || (!snapped && !texture);
    // Half the angle of the sector, while vertexAt passes on the direction of its middle. A
    // quarter filled from 0 degrees has its middle at 45 and reaches 45 to either side.
    const float opening = sector ? look.fillAmount * pi : 2 * pi;

    // Works out everything from the position within the whole box. Outside the box `share` passes
    // 0 and 1, and the unclamped blend follows it. A ring is painted as a border in the box's own
    // colour around a clear middle.
    const auto vertexAt = [&](Vec2 local) {
        const Vec2 share = local / (2.0f * half) + 0.5f;
        const Color32 color = Shade(LerpUnclamped(bottomColor, look.color, share.y));
        return WidgetVertex{frame.Point(local),
                            uv.min + uv.Size() * share,
                            local,
                            look.ring > 0 ? Color32{0, 0, 0, 0} : color,
                            look.ring > 0 || border <= 0 ? color : Shade(look.borderColor),
                            {half.x, half.y, radius, border},
                            {blur, glm::radians(look.fillStart) + opening, opening},
                            {std::max(look.grey, state.grey), straightAlpha ? 1 : 0}};
    };

    // Leaves room outside the box for the blur and the smoothed edge. A texture gets none, as its
    // uv would run past the picture.
    Rect outer = Around(Vec2(0), half + (shaped && !texture ? blur / 2 + (snapped ? 0 : 1) : 0.0f));
    if (partial && !sector) {
        const int axis = look.fill == FillMethod::Horizontal ? 0 : 1;
        // With a half size of 40, an amount of 0.25 ends at -20, a quarter of the way from -40 to
        // 40. Colours and uv still follow the whole box, so the picture is cut off and not
        // squeezed.
        outer.max[axis] = half[axis] * (2 * look.fillAmount - 1);
    }
    std::array<WidgetVertex, 8> vertices;
    std::ranges::transform(Corners(outer), vertices.begin(), vertexAt);

    const Brush plain = texture ? Brush::Picture : Brush::Flat;
    const Brush brush = !shaped ? plain : texture ? Brush::ShapedPicture : sector ? Brush::Sector : Brush::Shape;
    // A round corner takes 1 - 1/√2, about 0.293 of its radius, off each axis at the diagonal,
    // which `cornerDepth` just covers. Radius 20 and border 2 without blur give an inset of 6 + 2
    // + 0 + 1 = 9 pixels.
    const Rect inner = Around(Vec2(0), half - (radius * cornerDepth + border + blur + 1));
    // The split into frame and middle assumes a whole box and one of the built-in brushes, so
    // partial fills and materials get a single quad.
    if (!shaped || partial || look.material || inner.IsEmpty() || inner.Width() * inner.Height() < smallestFlatArea) {
        list.Add({brush, texture, look.material}, state.clip, std::span(vertices).first(4), quadCorners);
        return;
    }
    std::ranges::transform(Corners(inner), vertices.begin() + 4, vertexAt);
    list.Add({brush, texture}, state.clip, vertices, frameCorners);
    // The middle reuses the four inner vertices, so it meets the frame without a seam.
    if (!hollow)
        list.Add({plain, texture}, state.clip, std::span(vertices).last(4), quadCorners);
}

void Painter::DrawTriangle(const std::array<Vec2, 3>& corners, Color color) {
    std::array<Vec2, 3> pixels;
    std::ranges::transform(corners, pixels.begin(), [this](Vec2 corner) { return state.transform.Point(corner); });
    const Vec2 first = pixels[1] - pixels[0], second = pixels[2] - pixels[0];
    // Twice the triangle's area, with a sign that tells which way round the corners go; either way
    // is accepted.
    const float area = first.x * second.y - first.y * second.x;
    // Written as negations so that NaN is turned away too.
    if (!(std::abs(area) > 0.01f) || !(color.a > 0))
        return;
    // Each corner moves half a pixel in along both of its edges for the solid part, and half a pixel out for the rim,
    // which fades to nothing: the edges come out smooth without a shape of their own in the shader.
    const float winding = area > 0 ? 1 : -1;
    const auto outward = [winding](Vec2 from, Vec2 to) {
        const Vec2 along = glm::normalize(to - from);
        return Vec2(along.y, -along.x) * winding;
    };
    constexpr float longestMiter = 4;
    const Color32 solid = Shade(color), faded = Shade(color.WithAlpha(0));
    std::array<WidgetVertex, 6> vertices{};
    for (std::size_t corner = 0; corner < 3; ++corner) {
        const Vec2 here = pixels[corner];
        const Vec2 before = outward(pixels[(corner + 2) % 3], here), after = outward(here, pixels[(corner + 1) % 3]);
        // Reaches 1 beyond both edges: at a right angle its length is 1.41. The lower bound of
        // 0.01 avoids a division by zero at a needle-sharp corner, where the two normals are
        // nearly opposite.
        Vec2 miter = (before + after) / std::max(1 + glm::dot(before, after), 0.01f);
        if (const float length = glm::length(miter); length > longestMiter)
            miter *= longestMiter / length;
        vertices[corner] = {.position = here - miter / 2.0f, .color = solid, .borderColor = solid};
        vertices[corner + 3] = {.position = here + miter / 2.0f, .color = faded, .borderColor = faded};
    }
    // The solid triangle first, then two triangles per edge for the rim, where corner n has its
    // faded twin at n + 3.
    static constexpr std::array<uint32_t, 21> triangleCorners = {0, 1, 2, 0, 1, 4, 0, 4, 3, 1, 2,
                                                                 5, 1, 5, 4, 2, 0, 3, 2, 3, 5};
    list.Add({Brush::Flat}, state.clip, vertices, triangleCorners);
}

// Paints from back to front: shadow, outline, letters.
void Painter::DrawText(Vec2 topLeft, const ShapedText& text, const TextLayout& layout, const TextLook& look) {
    // The soft shadow fades sooner than the letters, or it would show through them.
    if (look.shadowColor.a > 0) {
        // At half opacity a shadow of 0.8 drops to 0.2. Shade applies the tint once more, so the
        // tint's alpha counts twice as well.
        const float fade = look.color.a * look.color.a * state.tint.a;
        const Color shadow = look.shadowColor.WithAlpha(look.shadowColor.a * fade);
        DrawInk(topLeft, text, layout, look.color, {shadow, look.outline, layout.fontSize / 16, look.shadowOffset});
    }
    // The outline fades as the letters do, and leaves out what they cover: faded, the two read as one layer.
    if (look.outline > 0)
        DrawInk(topLeft, text, layout, look.color,
                {look.outlineColor.WithAlpha(look.outlineColor.a * look.color.a), look.outline, 0, {0, 0}, true});
    DrawInk(topLeft, text, layout, look.color, {});
}

void Painter::DrawInk(Vec2 topLeft, const ShapedText& text, const TextLayout& layout, Color color, const Ink& ink) {
    const Affine& map = state.transform;
    const float scale = glm::length(map.up);
    const bool snapped = SnapsToPixels();
    WidgetVertex letter{};
    Color spanColor;
    // No span has this number, so the first glyph drawn always sets up `letter`.
    uint32_t span = ~0u;

    for (const PlacedGlyph& placed : layout.glyphs) {
        Vec2 pen = topLeft + placed.position + ink.offset;
        if (snapped) {
            const float baseline = map.Point(pen).y;
            // A generous guess at how far a glyph extends above and below its baseline, so that
            // long text costs little outside the clip.
            const float reach = 2 * placed.size * scale;
            if (baseline + reach < state.clip.rect.min.y || baseline - reach > state.clip.rect.max.y)
                continue;
            // Puts the baseline on a whole pixel. At 100.3 and a scale of 2, the pen moves by
            // -0.15 units.
            pen.y += (std::round(baseline) - baseline) / scale;
        }
        const TextFormat& format = text.source.spans[placed.span].format;
        // The vertex is rebuilt only when the span changes; its growth and blur come from the size
        // of the span's first glyph drawn.
        if (std::exchange(span, placed.span) != placed.span) {
            const Color fill = format.color ? format.color->WithAlpha(format.color->a * color.a) : color;
            spanColor = ink.color.value_or(fill);
            letter = LetterVertex(Shade(spanColor), ink.grow / placed.size, ink.blur / placed.size);
            // Besides the outline's own edge, the brush gets the edge of the plain letter and the
            // opacity with which it will cover the outline.
            if (ink.underLetters)
                letter.shape = {letter.shape.x, 0, LetterVertex({}, 0, 0).shape.x, Clamp01(fill.a * state.tint.a)};
        }

        const AtlasGlyph& glyph = atlas.Get(placed.id, placed.size * (snap ? scale : 2));
        // Emoji appear only in the pass with the text's own colours, in white so that the tint and
        // opacity alone affect them.
        if (glyph.page && !placed.id.IsEmoji())
            AppendGlyph(glyph, pen, placed.size, letter);
        else if (glyph.page && !ink.color)
            AppendGlyph(glyph, pen, placed.size, {.color = Shade({1, 1, 1, spanColor.a}), .picture = {state.grey, 0}});
        // Each glyph underlines its own advance, and the pieces join up. At size 50 the line runs
        // from 8 to 5 units below the baseline.
        if (format.underline && !ink.color) {
            const Vec2 start = pen - Vec2(0, 0.16f * placed.size);
            DrawBox({start, start + Vec2(placed.advance, 0.06f * placed.size)}, {.color = spanColor});
        }
    }
    // The clip is read when glyphs are flushed, so none may wait beyond this call, after which
    // `state` can change.
    FlushGlyphs();
}

void Painter::AppendGlyph(const AtlasGlyph& glyph, Vec2 pen, float size, WidgetVertex vertex) {
    // A batch has one texture, so a new page first sends off what waits.
    if (glyphPage && *glyphPage != glyph.page)
        FlushGlyphs();
    glyphPage = &glyph.page;
    // Must run before the vertices are added, as their count is this glyph's first index: the
    // second glyph gets 4, 5, 6, 4, 6, 7.
    for (const uint32_t corner : quadCorners)
        glyphCorners.push_back(static_cast<uint32_t>(glyphVertices.size()) + corner);

    // The part of a letter's field that this pass cannot reach is left out: it is most of the pixels.
    Rect bounds = glyph.bounds;
    Rect uv = glyph.uv;
    if (snap && glyph.page->Settings().format == TextureFormat::R8) {
        // Turns the threshold back into ems of growth, then adds the blur and one pixel for the
        // smooth edge.
        const float reach = (0.5f - vertex.shape.x) * 2 * fieldEms + vertex.edge.x / GlyphAtlas::fieldPixelsPerEm +
                            1 / (size * glm::length(state.transform.up));
        const float unused = std::max(fieldEms - reach, 0.0f);
        // The uv shrinks in the same proportion as the bounds, or the letter would be stretched.
        const Vec2 uvUnused = uv.Size() / bounds.Size() * unused;
        bounds = Insets::All(unused).Shrink(bounds);
        uv = {uv.min + uvUnused, uv.max - uvUnused};
    }
    const auto places = Corners(bounds);
    const auto uvs = Corners(uv);
    for (size_t corner = 0; corner < places.size(); ++corner) {
        vertex.position = state.transform.Point(pen + places[corner] * size);
        vertex.uv = uvs[corner];
        vertex.local = places[corner] * static_cast<float>(GlyphAtlas::fieldPixelsPerEm);
        glyphVertices.push_back(vertex);
    }
}

void Painter::FlushGlyphs() {
    if (!glyphPage)
        return;
    const bool letters = (*glyphPage)->Settings().format == TextureFormat::R8;
    list.Add({letters ? Brush::Letter : Brush::Picture, glyphPage}, state.clip, glyphVertices, glyphCorners);
    // A null page marks the batch as empty; the vectors keep their memory for the next one.
    glyphPage = nullptr;
    glyphVertices.clear();
    glyphCorners.clear();
}

} // namespace tolvaris
