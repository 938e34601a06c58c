#include "engine/nav/BoxCollider.h"

#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>

namespace tolvaris {
namespace {

using Corners = std::array<Vec3, 8>;

std::array<Vec3, 3> EdgesOf(const Corners& box) {
    return {box[1] - box[0], box[2] - box[0], box[4] - box[0]};
}

bool Separates(Vec3 axis, const Corners& a, const Corners& b) {
    const auto reach = [axis](const Corners& box) {
        float sum = 0;
        for (const Vec3& edge : EdgesOf(box))
            sum += std::abs(glm::dot(edge, axis));
        return sum;
    };
    // Parallel edges give an axis that is only rounding noise.
    return glm::dot(axis, axis) > 1e-10f && std::abs(glm::dot(a[0] + a[7] - b[0] - b[7], axis)) > reach(a) + reach(b);
}

} // namespace

void BoxCollider::SetSize(Vec3 value) {
    size = value;
    ForgetSurface();
}

void BoxCollider::SetCenter(Vec3 value) {
    center = value;
    ForgetSurface();
}

bool BoxCollider::Overlaps(const BoxCollider& other) const {
    const auto mine = Corners();
    const auto theirs = other.Corners();
    // The axes come from the rotations, because a box that is flat or empty has edges without a direction.
    const glm::mat3 myAxes(Object().Rotation());
    const glm::mat3 theirAxes(other.Object().Rotation());
    for (int i = 0; i < 3; ++i) {
        if (Separates(myAxes[i], mine, theirs) || Separates(theirAxes[i], mine, theirs))
            return false;
        for (int j = 0; j < 3; ++j)
            if (Separates(glm::cross(myAxes[i], theirAxes[j]), mine, theirs))
                return false;
    }
    return true;
}

void BoxCollider::AddTo(NavGeometry& geometry) const {
    if (isTrigger || isBody)
        return;
    // The walls stop agents even where the box is thinner than a voxel; the block keeps them out of its hollow inside.
    Collider::AddTo(geometry);
    if (!walkable) {
        const auto corners = Corners();
        const auto [low, high] = std::ranges::minmax(corners, {}, [](Vec3 corner) { return corner.y; });
        geometry.blocks.push_back({{corners[0], corners[1], corners[5], corners[4]}, low.y, high.y});
    }
}

std::vector<Triangle> BoxCollider::WorldTriangles() const {
    constexpr std::array<std::array<std::size_t, 4>, 6> faces{
        {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};
    const auto corners = Corners();
    std::vector<Triangle> triangles;
    for (const auto& [a, b, c, d] : faces) {
        triangles.push_back({corners[a], corners[b], corners[c]});
        triangles.push_back({corners[a], corners[c], corners[d]});
    }
    return triangles;
}

std::array<Vec3, 8> BoxCollider::Corners() const {
    std::array<Vec3, 8> corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = Object().TransformPoint(center + (Vec3(i & 1, i >> 1 & 1, i >> 2) - 0.5f) * size);
    return corners;
}

} // namespace tolvaris
