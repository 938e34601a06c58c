#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

// The world's axes are x right, y up and z forward. Screens count from their bottom left corner. Angles are degrees.

namespace tolvaris {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Axis {
inline const Vec3 right(1, 0, 0);
inline const Vec3 up(0, 1, 0);
inline const Vec3 forward(0, 0, 1);
} // namespace Axis

inline constexpr float pi = 3.14159265358979f;

/// A colour as it is written and shown (sRGB), with straight alpha.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    /// From 0xRRGGBB.
    static constexpr Color FromRgb(unsigned rgb, float alpha = 1) {
        return {(rgb >> 16 & 0xFF) / 255.0f, (rgb >> 8 & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }

    /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a common name such as "red".
    static std::optional<Color> Parse(std::string_view text);

    /// "RRGGBB" and "RRGGBBAA".
    std::string ToHexRgb() const;
    std::string ToHexRgba() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }

    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    bool operator==(const Color&) const = default;
};

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool IsEmpty() const { return !(max.x > min.x && max.y > min.y); }

    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

/// NaN gives 0.
constexpr float Clamp01(float value) {
    return value > 1 ? 1 : value > 0 ? value : 0;
}

template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

/// Stays between `from` and `to`.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// How far `point` lies from the nearest point of the segment from `from` to `to`, on a plane or in space.
template <class V>
float DistanceToSegment(V point, V from, V to) {
    const V along = to - from;
    const float lengthSq = glm::dot(along, along);
    const float t = lengthSq > 0 ? glm::clamp(glm::dot(point - from, along) / lengthSq, 0.0f, 1.0f) : 0;
    return glm::distance(point, from + t * along);
}

/// Whether the segment from `from` to `to` meets the triangle a, b, c, either face of it.
bool SegmentMeetsTriangle(Vec3 from, Vec3 to, Vec3 a, Vec3 b, Vec3 c);

/// Of length 1, or zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);

float MoveTowards(float from, float to, float longestStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float longestStep);

/// The shortest turn between two angles, from -180 to 180.
float DeltaAngle(float from, float to);

/// Turns about z, then x, then y: the product of EulerTurn about y, x and z, in that order.
Quat FromEuler(Vec3 degrees);
/// One of FromEuler's turns, about a unit axis. A zero angle keeps its sign in the turn.
inline Quat EulerTurn(float degrees, Vec3 axis) {
    // As AngleAxis, to the bit. Most joints of a clip turn about one axis alone, and the sine and cosine of a zero half
    // angle are that zero, with its sign, and 1, which a pose need not work out.
    const float half = glm::radians(degrees) * 0.5f;
    return half == 0 ? Quat(1, axis * half) : Quat(std::cos(half), axis * std::sin(half));
}
/// The inverse of FromEuler, each angle from 0 to 360.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Turns z toward `forward`. A zero vector gives no rotation, and one parallel to `up` a valid one.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::up);
/// The short way round; stays between the two.
Quat Slerp(Quat from, Quat to, float t);

/// Scales, then rotates, then moves.
inline Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

} // namespace tolvaris
