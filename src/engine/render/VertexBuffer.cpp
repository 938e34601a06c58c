/*
 * Checks new triangles against the layout and copies them into main memory, marked stale for the
 * next upload.
 */
#include "engine/render/VertexBuffer.h"

#include "core/Errors.h"

#include <algorithm>

namespace tolvaris {

void VertexBuffer::SetBytes(std::span<const std::byte> bytes, std::size_t vertexSize,
                            std::span<const std::uint32_t> newIndices) {
    std::size_t layoutSize = 0;
    for (const Attribute attribute : layout)
        layoutSize += SizeOf(attribute);
    if (layoutSize != vertexSize)
        throw ArgumentError("The vertex type does not match the buffer's layout");
    // Indices run below the vertex count: 48 bytes at 16 a vertex allow 0 to 2. Both checks come
    // before the first write, so refused data leaves the old triangles.
    if (!newIndices.empty() && std::ranges::max(newIndices) >= bytes.size() / vertexSize)
        throw IndexOutOfRangeError("An index names no vertex");
    vertices.assign(bytes.begin(), bytes.end());
    indices.assign(newIndices.begin(), newIndices.end());
    indexCount = indices.size();
    stride = vertexSize;
    stale = true;
}

} // namespace tolvaris
