#include "engine/nav/NavObstacle.h"

#include "engine/nav/Navigation.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {

bool NavObstacle::Contains(Vec3 point) const {
    const Vec3 local = glm::abs(Object().InverseTransformPoint(point));
    return local.x < size.x / 2 && local.z < size.y / 2;
}

Vec3 NavObstacle::Deflect(Vec3 from, Vec3 to) const {
    constexpr float clearance = 0.01f;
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
