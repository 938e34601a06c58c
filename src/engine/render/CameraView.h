#pragma once

#include "engine/platform/Math.h"

#include <array>
#include <cstdint>

namespace tolvaris {

/// What one camera sees in this frame. During its pass, shaders also have the global `_ViewProjection`.
struct CameraView {
    Mat4 viewProjection{1};
    Vec3 position{};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
    bool orthographic = false;
    /// Bit n is set if the camera draws layer n.
    std::uint32_t layerMask = ~0u;
    /// The sides of the view volume, with unit normals that point inward.
    std::array<Vec4, 6> planes{};

    /// Stands the x-y plane up at a point to face the camera, turned in the picture by `degrees`.
    Mat4 Billboard(const Vec3& center, const Vec2& size, float degrees = 0) const {
        const float cosine = std::cos(glm::radians(degrees));
        const float sine = std::sin(glm::radians(degrees));
        return {Vec4((right * cosine + up * sine) * size.x, 0), Vec4((up * cosine - right * sine) * size.y, 0),
                Vec4(forward, 0), Vec4(center, 1)};
    }

    bool SeesLayer(int layer) const { return (layerMask >> (layer & 31) & 1u) != 0; }

    bool SeesSphere(const Vec3& center, float radius) const {
        for (const Vec4& plane : planes)
            if (plane.x * center.x + plane.y * center.y + plane.z * center.z + plane.w < -radius)
                return false;
        return true;
    }
};

} // namespace tolvaris
