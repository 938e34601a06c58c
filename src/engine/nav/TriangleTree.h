#pragma once

#include "engine/nav/Triangle.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tolvaris {

/// Whether the ray passes through the box, grown by `grown` on every side, within `length` of its origin.
bool MeetsBox(Vec3 origin, Vec3 direction, float length, Vec3 low, Vec3 high, float grown = 0);

/// Triangles sorted into nested boxes, so that a ray tests only the few that it comes near.
class TriangleTree {
public:
    struct Hit {
        float distance = 0; ///< In lengths of the ray's direction.
        Vec3 normal{};      ///< Not normalised, and of either face.
    };

    explicit TriangleTree(std::vector<Triangle> triangles);

    std::span<const Triangle> Triangles() const { return triangles; }
    bool IsEmpty() const { return nodes.empty(); }
    /// The corners of the box around every triangle; not to be asked of an empty tree.
    Vec3 Low() const { return nodes.front().low; }
    Vec3 High() const { return nodes.front().high; }

    /// The first triangle that the ray meets, from either side.
    std::optional<Hit> Raycast(Vec3 origin, Vec3 direction, float maxDistance) const;

private:
    /// Nodes lie in depth-first order. A leaf holds triangles; a miss goes on at `next`, past the node's children.
    struct Node {
        Vec3 low{};
        Vec3 high{};
        std::size_t first = 0;
        std::size_t count = 0;
        std::size_t next = 0;
    };

    void AddNode(std::size_t first, std::size_t count);

    std::vector<Triangle> triangles;
    std::vector<Node> nodes;
};

} // namespace tolvaris
