#pragma once

namespace tolvaris {

/// A position or direction in game data, in world units.
struct Vector3f {
    float x = 0;
    float y = 0;
    float z = 0;

    double Distance(Vector3f other) const;
    /// To five decimals, ties to even: the precision of the wire.
    Vector3f Round() const;

    constexpr Vector3f operator+(Vector3f other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3f operator-(Vector3f other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3f operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    bool operator==(const Vector3f&) const = default;
};

} // namespace tolvaris
