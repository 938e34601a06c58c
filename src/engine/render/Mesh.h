#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/VertexBuffer.h"

#include <functional>
#include <initializer_list>
#include <optional>

namespace tolvaris {

/// The vertex of every 3D mesh; `shaders/Instance.glsl` declares its attributes.
struct MeshVertex {
    Vec3 position{};
    Vec3 normal{0, 1, 0};
    Vec2 uv{};
    Color32 color;
    /// The share of the colour that ignores light.
    float glow = 0;
};

struct BoundingSphere {
    Vec3 center{};
    /// Negative for a sphere around nothing.
    float radius = -1;

    /// A sphere around the image of this one.
    BoundingSphere Transformed(const Mat4& matrix) const;
    void Enclose(const BoundingSphere& other);
};

/// Triangles under construction. A face's front is the side from which its corners run clockwise.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Adds a flat, convex face with vertices of its own. A face without area is dropped.
    void AddFace(std::span<const Vec3> corners, Color32 color = {});
    void AddFace(std::initializer_list<Vec3> corners, Color32 color = {}) { AddFace(std::span(corners), color); }
    /// Adds a moved and tinted copy of other triangles.
    void Append(const MeshData& other, const Mat4& matrix, const Color& tint, float glow = 0);
    void Clear();
};

/// An empty buffer in the layout of `MeshVertex`.
VertexBuffer MakeMeshBuffer();

/// Finished triangles, which any number of renderers share.
class Mesh {
public:
    /// Keeps the triangles for reading, e.g. to merge them or to build navigation from them.
    explicit Mesh(MeshData meshData);
    /// Keeps the triangles only on the device until something reads them: `rebuild` then makes the same triangles
    /// again, and the mesh keeps them from then on. Without `rebuild` a read is an error.
    Mesh(MeshData meshData, std::function<MeshData()> rebuild);

    /// Throws if the triangles are only on the device and cannot be made again, or come back different.
    const MeshData& Data() const;
    const VertexBuffer& Buffer() const { return buffer; }
    const BoundingSphere& Bounds() const { return bounds; }
    /// Where its vertices lie, each place once, in the order first met. A flat-shaded corner has a copy for each of its
    /// faces: what is measured over the places alone, such as how far the mesh reaches on the screen, need not look at
    /// every copy.
    const std::vector<Vec3>& Places() const;

private:
    mutable std::optional<MeshData> data;
    mutable std::optional<std::vector<Vec3>> places;
    std::function<MeshData()> rebuild;
    VertexBuffer buffer = MakeMeshBuffer();
    BoundingSphere bounds;
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace tolvaris
