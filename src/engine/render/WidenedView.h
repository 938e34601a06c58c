#pragma once

#include "engine/platform/Math.h"

#include <array>
#include <optional>

namespace tolvaris {

class Camera;

/// A bound of what a perspective camera may show, wider than it draws: its four sides and its front, with unit normals
/// that point inward. Nothing is left out for being far.
struct WidenedView {
    std::array<Vec4, 5> sides{};

    /// From the same matrix that the camera draws with, so that a lens shift or a lean is in it too, with each side
    /// moved out to `share` of the view's half (1 is the view as drawn). None for an orthographic or inactive camera,
    /// or a matrix that has no sides.
    static std::optional<WidenedView> Of(const Camera* camera, float share);
    /// Whether a sphere reaches into it.
    bool Sees(Vec3 centre, float radius) const {
        for (const Vec4& side : sides)
            if (side.x * centre.x + side.y * centre.y + side.z * centre.z + side.w < -radius)
                return false;
        return true;
    }
};

} // namespace tolvaris
