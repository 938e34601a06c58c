#pragma once

#include "core/Arithmetic.h"
#include "engine/platform/Math.h"

#include <cstdint>

namespace tolvaris {

/// A number in [0, 1) that looks random and is the same for the same arguments on every system.
inline float HashNoise(int x, int y, int seed) {
    std::uint32_t bits = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u ^
                         static_cast<std::uint32_t>(seed) * 0xC2B2AE3Du;
    bits = (bits ^ bits >> 16) * 0x7FEB352Du;
    bits = (bits ^ bits >> 15) * 0x846CA68Bu;
    return static_cast<float>((bits ^ bits >> 16) >> 8) / (1 << 24);
}

/// Gentle hills in [0, 1), about one unit across.
inline float SmoothNoise(const Vec2& point, int seed) {
    const Vec2 cell = glm::floor(point);
    const Vec2 blend = glm::smoothstep(Vec2(0), Vec2(1), point - cell);
    const auto corner = [&](float dx, float dy) {
        return HashNoise(SaturateCast<int>(cell.x + dx), SaturateCast<int>(cell.y + dy), seed);
    };
    return glm::mix(glm::mix(corner(0, 0), corner(1, 0), blend.x), glm::mix(corner(0, 1), corner(1, 1), blend.x),
                    blend.y);
}

/// A repeatable run of random numbers for scenery and effects.
class NoiseSequence {
public:
    explicit NoiseSequence(int seed = 0) : seed(seed) {}

    /// In [0, 1).
    float Next() { return HashNoise(index = WrapAdd(index, 1), 0x51ED, seed); }
    float Between(float low, float high) { return low + (high - low) * Next(); }
    float Between(const Vec2& range) { return Between(range.x, range.y); }
    /// Each coordinate in [-1, 1).
    Vec3 InCube() { return Vec3{Next(), Next(), Next()} * 2.0f - 1.0f; }

private:
    int seed;
    int index = 0;
};

} // namespace tolvaris
