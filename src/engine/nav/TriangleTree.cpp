#include "engine/nav/TriangleTree.h"

#include "engine/nav/WorldLimits.h"

#include <algorithm>
#include <cmath>

namespace tolvaris {
namespace {

constexpr std::size_t trianglesPerLeaf = 8;

/// Boxes and triangles count as this much larger, so that no ray slips through the seam between two of them.
constexpr float seam = 1e-4f;

/// The Möller-Trumbore test.
std::optional<TriangleTree::Hit> Intersect(Vec3 origin, Vec3 direction, const Triangle& triangle) {
    const Vec3 side1 = triangle[1] - triangle[0];
    const Vec3 side2 = triangle[2] - triangle[0];
    const Vec3 p = glm::cross(direction, side2);
    const float determinant = glm::dot(side1, p);
    if (determinant == 0)
        return std::nullopt;

    const Vec3 offset = origin - triangle[0];
    const Vec3 q = glm::cross(offset, side1);
    const float u = glm::dot(offset, p) / determinant;
    const float v = glm::dot(direction, q) / determinant;
    const float distance = glm::dot(side2, q) / determinant;
    if (u >= -seam && v >= -seam && u + v <= 1 + seam && distance >= 0)
        return TriangleTree::Hit{distance, glm::cross(side1, side2)};
    return std::nullopt;
}

} // namespace

bool MeetsBox(Vec3 origin, Vec3 direction, float length, Vec3 low, Vec3 high, float grown) {
    float enter = 0;
    float leave = length;
    for (int axis = 0; axis < 3; ++axis) {
        const float toLow = low[axis] - origin[axis] - grown;
        const float toHigh = high[axis] - origin[axis] + grown;
        if (direction[axis] == 0) {
            if (toLow > 0 || toHigh < 0)
                return false;
            continue;
        }
        enter = std::max(enter, std::min(toLow / direction[axis], toHigh / direction[axis]));
        leave = std::min(leave, std::max(toLow / direction[axis], toHigh / direction[axis]));
    }
    return enter <= leave;
}

TriangleTree::TriangleTree(std::vector<Triangle> triangles) : triangles(std::move(triangles)) {
    std::erase_if(this->triangles, LeavesWorld);
    if (!this->triangles.empty())
        AddNode(0, this->triangles.size());
}

void TriangleTree::AddNode(std::size_t first, std::size_t count) {
    const std::span<Triangle> members = std::span(triangles).subspan(first, count);
    Vec3 low = members[0][0];
    Vec3 high = low;
    for (const Triangle& triangle : members) {
        for (const Vec3& corner : triangle) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
    }

    // A hit within the seam of a triangle may lie outside the triangles' box by up to the seam times their sides. The
    // node's box holds such points too, so that it is met wherever a ray that hits in it may stop, and a ray finds the
    // same hit however short it is.
    const Vec3 size = high - low;
    const Vec3 pad(3 * seam * glm::length(size));
    const std::size_t index = nodes.size();
    nodes.push_back({.low = low - pad, .high = high + pad, .first = first});
    if (count <= trianglesPerLeaf) {
        nodes[index].count = count;
    } else {
        const int axis = size.x >= std::max(size.y, size.z) ? 0 : (size.y > size.z ? 1 : 2);
        const std::size_t half = count / 2;
        std::ranges::nth_element(members, members.begin() + static_cast<std::ptrdiff_t>(half), {},
                                 [axis](const Triangle& t) { return t[0][axis] + t[1][axis] + t[2][axis]; });
        AddNode(first, half);
        AddNode(first + half, count - half);
    }
    nodes[index].next = nodes.size();
}

std::optional<TriangleTree::Hit> TriangleTree::Raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
    std::optional<Hit> nearest;
    for (std::size_t index = 0; index < nodes.size();) {
        const Node& node = nodes[index];
        if (!MeetsBox(origin, direction, maxDistance, node.low, node.high, seam)) {
            index = node.next;
            continue;
        }
        for (const Triangle& triangle : Triangles().subspan(node.first, node.count)) {
            const auto hit = Intersect(origin, direction, triangle);
            if (hit && hit->distance <= maxDistance) {
                nearest = hit;
                maxDistance = hit->distance;
            }
        }
        ++index;
    }
    return nearest;
}

} // namespace tolvaris
