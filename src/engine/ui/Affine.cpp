/*
 * Works on 2D maps kept as the images of the two axes and an origin. The signed area between the
 * axes decides whether a map can be undone, and Inverse divides by it unchecked, so IsDegenerate
 * has to be asked first.
 */
#include "engine/ui/Affine.h"

#include <cmath>

namespace tolvaris {
namespace {

float Determinant(const Affine& map) {
    return map.right.x * map.up.y - map.right.y * map.up.x;
}

} // namespace

Affine Affine::FromPose(Vec3 position, Quat rotation, Vec3 scale) {
    if (rotation.x == 0 && rotation.y == 0 && rotation.z == 0)
        return {{scale.x, 0}, {0, scale.y}, Vec2(position)};
    return {Vec2(rotation * Axis::right) * scale.x, Vec2(rotation * Axis::up) * scale.y, Vec2(position)};
}

Rect Affine::Bounds(const Rect& rect) const {
    const Vec2 center = Point(rect.Center());
    // Under a quarter turn, right (0, 1) and up (-1, 0), a 4 by 2 box gets the half size (1, 2).
    const Vec2 half = (glm::abs(right) * rect.Width() + glm::abs(up) * rect.Height()) * 0.5f;
    return {center - half, center + half};
}

bool Affine::IsDegenerate() const {
    const float area = std::abs(Determinant(*this));
    // Written as a negation so that a NaN area counts as degenerate too.
    return !(area > 1e-8f) || !std::isfinite(area + origin.x + origin.y);
}

Affine Affine::Inverse() const {
    const float determinant = Determinant(*this);
    Affine inverse{Vec2(up.y, -right.y) / determinant, Vec2(-up.x, right.x) / determinant};
    inverse.origin = -inverse.Direction(origin);
    return inverse;
}

} // namespace tolvaris
