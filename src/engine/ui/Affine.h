#pragma once

#include "engine/platform/Math.h"

namespace tolvaris {

/// Maps one plane of widgets into another.
struct Affine {
    Vec2 right{1, 0};
    Vec2 up{0, 1};
    Vec2 origin{0, 0};

    /// A pose as it looks from the front.
    static Affine FromPose(Vec3 position, Quat rotation, Vec3 scale);

    Vec2 Direction(Vec2 vector) const {
        return {right.x * vector.x + up.x * vector.y, right.y * vector.x + up.y * vector.y};
    }
    Vec2 Point(Vec2 point) const { return origin + Direction(point); }
    Rect Bounds(const Rect& rect) const;

    /// Applies `inner` first.
    Affine operator*(const Affine& inner) const {
        return {Direction(inner.right), Direction(inner.up), Point(inner.origin)};
    }

    /// Whether everything collapses to a line or a point, as under a scale of 0. Such a map has no inverse.
    bool IsDegenerate() const;
    Affine Inverse() const;
};

} // namespace tolvaris
