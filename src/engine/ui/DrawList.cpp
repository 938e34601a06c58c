/*
 * Sorts triangles into batches and draws each batch with one call. Add drops what lies outside the
 * clip, lets BatchFor pick a batch and appends to one vertex list that all batches share. Submit
 * strings the batches' indices together into a single buffer and draws one range of it after
 * another. Clear starts the next round and keeps the memory.
 */
#include "engine/ui/DrawList.h"

#include "engine/platform/Rects.h"

#include <algorithm>

namespace tolvaris {
namespace {

// Limits how many batches one Add looks back through, so that long lists stay cheap to build.
constexpr size_t batchesSearched = 16;

Material BrushMaterial(std::vector<std::string> keywords) {
    Material material = Material::Flat("WidgetBrush", BlendMode::Premultiplied);
    material.keywords = std::move(keywords);
    return material;
}

// Strict comparisons: boxes that merely share an edge do not touch, so neighbours do not block
// each other's batching.
bool Touch(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

} // namespace

bool DrawList::Batch::Accepts(const BatchKey& otherKey, const ClipRegion& otherClip) const {
    // Textures are compared by the handle pointed to, so two widgets with their own handles to one
    // texture can share a batch. Materials are compared by address.
    const bool sameTexture =
        key.texture && otherKey.texture ? *key.texture == *otherKey.texture : key.texture == otherKey.texture;
    return key.brush == otherKey.brush && key.material == otherKey.material && sameTexture && clip == otherClip;
}

bool DrawList::Batch::Overlaps(const Rect& rect) const {
    // The outer bounds are a quick first test; the parts then let a rectangle pass that lies in a
    // gap between them.
    return Touch(bounds, rect) && std::ranges::any_of(parts, [&](const Rect& part) { return Touch(part, rect); });
}

// The brushes stand in the order of the Brush values, because Submit uses the value as an index.
// The attributes follow the members of WidgetVertex in order.
DrawList::DrawList()
    : brushes{BrushMaterial({}),
              BrushMaterial({"SHAPE"}),
              BrushMaterial({"SHAPE", "SECTOR"}),
              BrushMaterial({"PICTURE"}),
              BrushMaterial({"PICTURE", "SHAPE", "SECTOR"}),
              BrushMaterial({"LETTER"})},
      buffer({Attribute::Float2, Attribute::Float2, Attribute::Float2, Attribute::Color, Attribute::Color,
              Attribute::Float4, Attribute::Float3, Attribute::Float2}) {}

void DrawList::Clear() {
    vertices.clear();
    batchCount = 0;
}

void DrawList::Add(const BatchKey& key, const ClipRegion& clip, std::span<const WidgetVertex> newVertices,
                   std::span<const uint32_t> corners) {
    if (newVertices.empty())
        return;
    Rect bounds{newVertices[0].position, newVertices[0].position};
    for (const WidgetVertex& vertex : newVertices)
        bounds = Union(bounds, {vertex.position, vertex.position});
    if (!Touch(bounds, clip.rect))
        return;

    Batch& batch = BatchFor(key, clip, bounds);
    batch.bounds = Union(batch.bounds, bounds);
    batch.parts.push_back(bounds);
    // Runs before the new vertices are appended, so that size() is the index of the first of them:
    // with 8 in the list, corner 2 becomes 10.
    for (const uint32_t corner : corners)
        batch.indices.push_back(static_cast<uint32_t>(vertices.size()) + corner);
    vertices.insert(vertices.end(), newVertices.begin(), newVertices.end());
}

DrawList::Batch& DrawList::BatchFor(const BatchKey& key, const ClipRegion& clip, const Rect& bounds) {
    // Goes back from the newest batch. Joining an older batch paints the triangles before
    // everything in the batches after it, so the search must stop at the first batch that cannot
    // take them but overlaps them.
    for (size_t back = 1; back <= std::min(batchCount, batchesSearched); ++back) {
        Batch& batch = batches[batchCount - back];
        if (batch.Accepts(key, clip))
            return batch;
        if (batch.Overlaps(bounds))
            break;
    }
    if (batchCount == batches.size())
        batches.emplace_back();
    Batch& batch = batches[batchCount++];
    batch.key = key;
    batch.clip = clip;
    batch.bounds = bounds;
    batch.parts.clear();
    batch.indices.clear();
    return batch;
}

void DrawList::Submit(GraphicsDevice& device, const Mat4& toClipSpace, DrawSurface surface) {
    const std::span used(batches.data(), batchCount);
    indices.clear();
    for (const Batch& batch : used)
        indices.insert(indices.end(), batch.indices.begin(), batch.indices.end());
    buffer.Set(vertices, indices);

    ShaderValues values;
    values.SetMatrix("_CanvasToClip", toClipSpace);
    Material own;
    size_t firstIndex = 0;
    for (const Batch& batch : used) {
        if (batch.key.material) {
            // Works on a copy, so that the forced blending and culling do not reach the widget's
            // own material.
            own = *batch.key.material;
            own.blend = BlendMode::Premultiplied;
            own.cull = CullMode::None;
        }
        Material& material = batch.key.material ? own : brushes[static_cast<size_t>(batch.key.brush)];
        material.depthTest = surface.depthTest;

        const auto& [rect, soft, faint] = batch.clip;
        values.SetTexture("_MainTex", batch.key.texture ? *batch.key.texture : nullptr);
        values.SetVector("_ClipRect", Vec4(rect.min, rect.max));
        // The order is that of _ClipRect: left, bottom, right, top. A softness of 20 becomes 0.05,
        // and the floor turns a hard edge of 0 into 100 instead of infinity.
        values.SetVector("_ClipSharpness", 1.0f / glm::max(Vec4(soft.left, soft.bottom, soft.right, soft.top), 0.01f));
        values.SetVector("_ClipFaintest", Vec4(faint.left, faint.bottom, faint.right, faint.top));
        if (surface.isScreen)
            device.SetScissor(rect.Intersection({Vec2(0), device.TargetSize()}));
        device.Draw(buffer, material, {firstIndex, batch.indices.size(), &values});
        firstIndex += batch.indices.size();
    }
    if (surface.isScreen)
        device.SetScissor(std::nullopt);
}

} // namespace tolvaris
