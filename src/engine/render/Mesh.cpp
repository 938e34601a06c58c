/*
 * Builds triangle data, measures it with bounding spheres and keeps the finished result in a
 * device buffer. AddFace and Append grow a MeshData, which a Mesh then takes over, uploading it
 * and finding its bounds at once. Data and Places fill their caches at the first read, and Places
 * goes through Data, so it may rebuild the triangles or throw as well.
 */
#include "engine/render/Mesh.h"

#include "core/Errors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace tolvaris {
namespace {

// Centres the sphere on the vertices' box and reaches to the farthest vertex, which may leave it
// larger than the tightest one. Without vertices the radius stays -1, the mark of an empty sphere.
BoundingSphere BoundsOf(const std::vector<MeshVertex>& vertices) {
    if (vertices.empty())
        return {};
    Vec3 low = vertices.front().position;
    Vec3 high = low;
    for (const MeshVertex& vertex : vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    BoundingSphere bounds{(low + high) * 0.5f, 0};
    for (const MeshVertex& vertex : vertices)
        bounds.radius = std::max(bounds.radius, glm::distance(vertex.position, bounds.center));
    return bounds;
}

} // namespace

BoundingSphere BoundingSphere::Transformed(const Mat4& matrix) const {
    const Vec3 x(matrix[0]);
    const Vec3 y(matrix[1]);
    const Vec3 z(matrix[2]);
    // The longest axis decides: under a scale of 1, 2 and 3 a radius of 1 becomes 3.
    const float scale = std::sqrt(std::max({glm::dot(x, x), glm::dot(y, y), glm::dot(z, z)}));
    return {x * center.x + y * center.y + z * center.z + Vec3(matrix[3]), radius * scale};
}

void BoundingSphere::Enclose(const BoundingSphere& other) {
    const float distance = glm::distance(center, other.center);
    if (other.radius < 0 || distance + other.radius <= radius)
        return;
    if (radius < 0 || distance + radius <= other.radius) {
        *this = other;
        return;
    }
    // The new sphere spans both far ends. Radii of 1 at a distance of 4 give a radius of 3, with
    // the centre moved by 2. The distance is not zero here, since one of two concentric spheres
    // holds the other and has returned above.
    const float grown = (distance + radius + other.radius) / 2;
    center += (other.center - center) * ((grown - radius) / distance);
    radius = grown;
}

void MeshData::AddFace(std::span<const Vec3> corners, Color32 color) {
    Vec3 normal(0);
    // Summing over the fan gives a normal even if some corners coincide; its length is twice the
    // face's area.
    for (std::size_t i = 2; i < corners.size(); ++i)
        normal += glm::cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    const float length = glm::length(normal);
    // Written as a negation so that a NaN length is dropped too.
    if (!(length > 1e-7f))
        return;

    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const Vec3& corner : corners)
        vertices.push_back({corner, normal / length, Vec2(corner.x, corner.z) + 0.5f, color});
    // Leaves out fan triangles with coinciding corners: A, B, B, C yields only the triangle of
    // corners 0, 2 and 3. The vertices are all kept, so the indices still match.
    for (std::uint32_t i = 2; i < corners.size(); ++i)
        if (corners[i] != corners[i - 1] && corners[i] != corners[0] && corners[i - 1] != corners[0])
            indices.insert(indices.end(), {first, first + i - 1, first + i});
}

void MeshData::Append(const MeshData& other, const Mat4& matrix, const Color& tint, float glow) {
    const glm::mat3 linear(matrix);
    const bool mirrored = glm::determinant(linear) < 0;
    // The cofactors turn normals correctly under uneven scale, and exist also for a flattened shape.
    const glm::mat3 cofactors(glm::cross(linear[1], linear[2]), glm::cross(linear[2], linear[0]),
                              glm::cross(linear[0], linear[1]));

    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const MeshVertex& vertex : other.vertices) {
        // Mirroring makes the determinant negative, which turns the cofactors' result round, so
        // the normal is negated beforehand. The lower limit on the length keeps a zero normal from
        // dividing by zero.
        const Vec3 normal = cofactors * (mirrored ? -vertex.normal : vertex.normal);
        vertices.push_back({linear * vertex.position + Vec3(matrix[3]), normal / std::max(glm::length(normal), 1e-20f),
                            vertex.uv, ToColor32(ToColor(vertex.color) * tint), std::max(vertex.glow, glow)});
    }
    for (const std::uint32_t index : other.indices)
        indices.push_back(first + index);
    // Mirroring also swaps front and back. Reversing the appended indices, 0 1 2 3 4 5 to 5 4 3 2
    // 1 0, keeps each triangle together but turns its winding.
    if (mirrored)
        std::reverse(indices.end() - std::ssize(other.indices), indices.end());
}

void MeshData::Clear() {
    vertices.clear();
    indices.clear();
}

VertexBuffer MakeMeshBuffer() {
    using enum Attribute;
    // The order must match the fields of MeshVertex.
    return VertexBuffer({Float3, Float3, Float2, Color, Float});
}

// The bounds read the moved data, which relies on `data` being declared before `bounds`.
Mesh::Mesh(MeshData meshData) : data(std::move(meshData)), bounds(BoundsOf(data->vertices)) {
    // The triangles stay for as long as the mesh, so they are worth a copy without the room that growing left.
    data->vertices.shrink_to_fit();
    data->indices.shrink_to_fit();
    buffer.Set(data->vertices, data->indices);
}

Mesh::Mesh(MeshData meshData, std::function<MeshData()> rebuild)
    : rebuild(std::move(rebuild)), bounds(BoundsOf(meshData.vertices)) {
    buffer.Set(meshData.vertices, meshData.indices);
}

const MeshData& Mesh::Data() const {
    if (data)
        return *data;
    if (!rebuild)
        throw InvalidOperationError("The mesh keeps its triangles only on the device");
    MeshData again = rebuild();
    if (again.indices.size() != buffer.IndexCount())
        throw InvalidOperationError("The mesh was made again with other triangles");
    // Stored only after the check, so a failed rebuild leaves nothing behind and the next read
    // tries again.
    return data.emplace(std::move(again));
}

const std::vector<Vec3>& Mesh::Places() const {
    if (places)
        return *places;
    // Told apart bit for bit, so that a place is kept exactly as its vertices have it.
    using Bits = std::array<std::uint32_t, 3>;
    // By bits, 0 and -0 count as two places, though they compare equal as floats.
    const auto bitsOf = [](Vec3 place) {
        return Bits{std::bit_cast<std::uint32_t>(place.x), std::bit_cast<std::uint32_t>(place.y),
                    std::bit_cast<std::uint32_t>(place.z)};
    };
    const auto hash = [](const Bits& bits) {
        return (std::size_t(bits[0]) * 73856093u) ^ (std::size_t(bits[1]) * 19349663u) ^
               (std::size_t(bits[2]) * 83492791u);
    };
    std::unordered_set<Bits, decltype(hash)> seen(0, hash);
    std::vector<Vec3> distinct;
    for (const MeshVertex& vertex : Data().vertices)
        if (seen.insert(bitsOf(vertex.position)).second)
            distinct.push_back(vertex.position);
    return places.emplace(std::move(distinct));
}

} // namespace tolvaris
