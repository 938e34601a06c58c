#include "engine/nav/NavObstacle.h"

#include "engine/nav/Navigation.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {
namespace {

constexpr float clearance = 0.01f;

} // namespace

bool NavObstacle::MayMeet(Vec3 from, Vec3 to) const {
    const Mat4& matrix = Object().WorldMatrix();
    // Only a box whose own up stays up covers the same ground at every height, and only one that is scaled to
    // something along each axis undoes its pose as the matrix's inverse would.
    const Vec2 across(matrix[0].x, matrix[0].z), along(matrix[2].x, matrix[2].z);
    if (matrix[1].x != 0 || matrix[1].z != 0 || !(std::abs(matrix[1].y) > 1e-6f) ||
        !(std::abs(across.x * along.y - across.y * along.x) > 1e-6f))
        return true;
    // Each point of the box, seen from above, lies within this of its centre; with room for rounding.
    const float reach = glm::length(across) * (size.x / 2 + clearance) + glm::length(along) * (size.y / 2 + clearance);
    const float room = 0.01f + reach * 1e-3f;
    const float distance = DistanceToSegment(Vec2(matrix[3].x, matrix[3].z), Vec2(from.x, from.z), Vec2(to.x, to.z));
    return !(distance > reach + room);
}

bool NavObstacle::Contains(Vec3 point) const {
    const Vec3 local = glm::abs(Object().InverseTransformPoint(point));
    return local.x < size.x / 2 && local.z < size.y / 2;
}

Vec3 NavObstacle::Deflect(Vec3 from, Vec3 to) const {
    const Vec3 half = Vec3(size.x, 0, size.y) / 2.0f;
    const Vec3 start = Object().InverseTransformPoint(from);
    Vec3 end = Object().InverseTransformPoint(to);
    for (const auto& [axis, across] : {std::pair(0, 2), std::pair(2, 0)}) {
        const float side = std::copysign(1.0f, start[axis]);
        if (start[axis] * side < half[axis] || end[axis] * side >= half[axis])
            continue;
        const Vec3 crossing = Lerp(start, end, InverseLerp(start[axis], end[axis], side * half[axis]));
        if (std::abs(crossing[across]) <= half[across]) {
            end[axis] = side * (half[axis] + clearance);
            return Object().TransformPoint(end);
        }
    }
    return to;
}

void NavObstacle::OnEnabled() {
    Scenes().System<Navigation>().obstacles.push_back(this);
}

void NavObstacle::OnDisabled() {
    std::erase(Scenes().System<Navigation>().obstacles, this);
}

} // namespace tolvaris
