#pragma once

#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Insets.h"

namespace tolvaris {

/// The layout is that of `shaders/Widget.glsl`.
struct WidgetVertex {
    Vec2 position;
    Vec2 uv;
    /// From the middle of a shape, or within a letter's distance field.
    Vec2 local;
    Color32 color;
    Color32 borderColor;
    /// A shape's half size, corner radius and border width; for a letter, the field's value at its edge.
    Vec4 shape;
    /// Blur; the direction and half the opening of a radial fill, in radians.
    Vec3 edge;
    /// The share of grey; 1 when the texture has straight alpha.
    Vec2 picture;
};

/// The variants of the widget shader. Each does no more work a pixel than its widgets need.
enum class Brush : unsigned char { Flat, Shape, Sector, Picture, ShapedPicture, Letter };

/// The part of the screen that may be drawn on, in pixels.
struct ClipRegion {
    static constexpr float far = 1e6f;

    Rect rect{Vec2(-far), Vec2(far)};
    /// How far from each side the drawing reaches its full strength.
    Insets softness;
    /// How opaque the drawing is right at each side, from where it fades in over the softness; 0 for nothing.
    Insets faintest;

    bool operator==(const ClipRegion&) const = default;
};

/// What triangles must share to be drawn by one call.
struct BatchKey {
    Brush brush = Brush::Flat;
    /// Both must live until the list is submitted.
    const TexturePtr* texture = nullptr;
    const Material* material = nullptr;
};

/// Where a list is drawn.
struct DrawSurface {
    /// Only there do clips count.
    bool isScreen = false;
    bool depthTest = false;
};

/// Gathers triangles in painting order and draws them in few calls: triangles join an earlier batch when nothing that
/// was painted in between lies under them.
class DrawList {
public:
    DrawList();

    void Clear();
    /// `corners` count from the first of `newVertices`. What lies outside the clip is dropped.
    void Add(const BatchKey& key, const ClipRegion& clip, std::span<const WidgetVertex> newVertices,
             std::span<const uint32_t> corners);
    void Submit(GraphicsDevice& device, const Mat4& toClipSpace, DrawSurface surface);

private:
    struct Batch {
        BatchKey key;
        ClipRegion clip;
        Rect bounds;
        std::vector<Rect> parts;
        std::vector<uint32_t> indices;

        bool Accepts(const BatchKey& otherKey, const ClipRegion& otherClip) const;
        bool Overlaps(const Rect& rect) const;
    };

    Batch& BatchFor(const BatchKey& key, const ClipRegion& clip, const Rect& bounds);

    std::vector<WidgetVertex> vertices;
    std::vector<uint32_t> indices;
    /// Only the first `batchCount` are in use; the rest keep their memory for later frames.
    std::vector<Batch> batches;
    size_t batchCount = 0;
    std::vector<Material> brushes;
    VertexBuffer buffer;
};

} // namespace tolvaris
