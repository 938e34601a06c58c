#pragma once

#include "engine/nav/Triangle.h"

#include <algorithm>

namespace tolvaris {

/// False for NaN and for a point absurdly far away. Recast and Detour turn coordinates into integers unchecked.
inline bool IsWithinWorld(Vec3 point) {
    constexpr float farthest = 1e6f;
    return glm::all(glm::lessThanEqual(glm::abs(point), Vec3(farthest)));
}

inline bool LeavesWorld(const Triangle& triangle) {
    return !std::ranges::all_of(triangle, IsWithinWorld);
}

} // namespace tolvaris
