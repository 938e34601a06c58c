#pragma once

#include "engine/render/GpuHandle.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tolvaris {

/// `Color` is a `Color32`, which the shader sees as a vec4.
enum class Attribute : unsigned char { Float, Float2, Float3, Float4, Color };

/// Indexed triangles in any vertex format. It needs no device to exist and is uploaded when drawn after a change, so
/// it may be refilled every frame. After the first upload only the device holds the triangles, until a refill: a
/// buffer that changes keeps its memory for the next change.
class VertexBuffer {
public:
    /// The members of the vertex type in order and without padding; the n-th is `layout(location = n)` in the shader.
    explicit VertexBuffer(std::vector<Attribute> vertexLayout) : layout(std::move(vertexLayout)) {}

    /// Throws if the vertex type does not match the layout or an index names no vertex.
    template <class Vertex>
    void Set(const std::vector<Vertex>& newVertices, std::span<const std::uint32_t> newIndices) {
        SetBytes(std::as_bytes(std::span(newVertices)), sizeof(Vertex), newIndices);
    }

    std::size_t IndexCount() const { return indexCount; }

    static constexpr std::size_t SizeOf(Attribute attribute) {
        return attribute == Attribute::Color ? 4 : 4 * (static_cast<std::size_t>(attribute) + 1);
    }

private:
    friend class GlBackend;

    void SetBytes(std::span<const std::byte> bytes, std::size_t vertexSize, std::span<const std::uint32_t> newIndices);

    std::vector<Attribute> layout;
    mutable std::vector<std::byte> vertices;
    mutable std::vector<std::uint32_t> indices;
    std::size_t indexCount = 0;
    std::size_t stride = 0;
    mutable bool stale = true;
    mutable GpuHandle vertexArray;
    mutable GpuHandle vertexData;
    mutable GpuHandle indexData;
};

} // namespace tolvaris
