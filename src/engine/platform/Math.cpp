/*
 * Turns colours to and from text, tests a segment against a triangle, and builds, blends and takes
 * apart rotations. The functions share no mutable state and report unusable input through their
 * result: an empty optional for an unreadable colour, a zero vector for one without a direction.
 * AngleAxis and LookRotation compare with that exact zero before they build a turn.
 */
#include "engine/platform/Math.h"

#include "core/Text.h"

#include <fmt/format.h>

#include <charconv>

namespace tolvaris {
namespace {

constexpr float shortestVector = 1e-5f;

constexpr std::pair<std::string_view, Color> namedColors[] = {
    {"black", Color::Black()},
    {"white", Color::White()},
    {"clear", Color::Clear()},
    {"red", Color::FromRgb(0xFF0000)},
    {"green", Color::FromRgb(0x00FF00)},
    {"blue", Color::FromRgb(0x0000FF)},
    {"yellow", Color::FromRgb(0xFFEB04)},
    {"orange", Color::FromRgb(0xFF8000)},
    {"purple", Color::FromRgb(0xA020F0)},
    {"grey", Color::FromRgb(0x808080)},
    {"gray", Color::FromRgb(0x808080)},
    {"lightblue", Color::FromRgb(0xADD8E6)},
};

int ToByte(float channel) {
    return static_cast<int>(Clamp01(channel) * 255);
}

template <class Vector>
Vector NormalizedOrZero(Vector vector) {
    // A NaN length fails the comparison too, so it also gives zero.
    const float length = glm::length(vector);
    return length > shortestVector ? vector / length : Vector(0);
}

} // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) {
        for (const auto& [name, color] : namedColors)
            if (EqualsIgnoreCase(name, text))
                return color;
        return std::nullopt;
    }
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
        return std::nullopt;

    // A short form has one digit a channel, and times 17 doubles that digit: "#F80" reads 15, 8
    // and 0, which become 255, 136 and 0. With three channels, alpha keeps its 1.
    const std::size_t width = text.size() <= 4 ? 1 : 2;
    float channels[] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * width < text.size(); ++i) {
        const char* digits = text.data() + i * width;
        unsigned value = 0;
        // Parsing stops at the first character that is no hex digit, so "1G" leaves the pointer
        // one short and the whole colour is refused.
        if (std::from_chars(digits, digits + width, value, 16).ptr != digits + width)
            return std::nullopt;
        channels[i] = static_cast<float>(width == 1 ? value * 17 : value) / 255;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHexRgb() const {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

std::string Color::ToHexRgba() const {
    return fmt::format("{}{:02X}", ToHexRgb(), ToByte(a));
}

Vec2 Normalized(Vec2 vector) {
    return NormalizedOrZero(vector);
}

bool SegmentMeetsTriangle(Vec3 from, Vec3 to, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 along = to - from, ab = b - a, ac = c - a;
    // `along` keeps its full length, so t is a fraction of the segment. From (0.25, 0.25, -1) to
    // (0.25, 0.25, 1) through the triangle (0,0,0), (1,0,0), (0,1,0), the determinant is -2 and u,
    // v and t are 0.25, 0.25 and 0.5. Dividing by the signed determinant makes both faces count.
    const Vec3 across = glm::cross(along, ac);
    const float determinant = glm::dot(ab, across);
    // A segment that runs in the triangle's plane meets it only along an edge, which its neighbours share.
    if (std::abs(determinant) < 1e-12f)
        return false;
    const Vec3 fromA = from - a;
    const float u = glm::dot(fromA, across) / determinant;
    if (u < 0 || u > 1)
        return false;
    const Vec3 up = glm::cross(fromA, ab);
    const float v = glm::dot(along, up) / determinant;
    if (v < 0 || u + v > 1)
        return false;
    const float t = glm::dot(ac, up) / determinant;
    return t >= 0 && t <= 1;
}

Vec3 Normalized(Vec3 vector) {
    return NormalizedOrZero(vector);
}

float MoveTowards(float from, float to, float longestStep) {
    return std::abs(to - from) <= longestStep ? to : from + std::copysign(longestStep, to - from);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float longestStep) {
    const float distance = glm::distance(from, to);
    // With a negative step the first test fails even at distance 0, and the division would give
    // NaN.
    return distance <= longestStep || distance == 0 ? to : from + (to - from) * (longestStep / distance);
}

float DeltaAngle(float from, float to) {
    // The quotient is rounded to the nearest whole turn: from 350 to 10 is -340, which becomes 20.
    return std::remainder(to - from, 360.0f);
}

Quat FromEuler(Vec3 degrees) {
    return EulerTurn(degrees.y, Axis::up) * EulerTurn(degrees.x, Axis::right) * EulerTurn(degrees.z, Axis::forward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // The length of the forward axis on the ground plane is never negative, so x comes out between
    // -90 and 90 before wrapping. Euler angles (100, 0, 0) therefore return as (80, 180, 180), the
    // same rotation.
    const float level = std::hypot(axes[2].x, axes[2].z);
    Vec3 radians(std::atan2(-axes[2].y, level), std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y));
    // Looking straight up or down, a turn about y and one about z are the same.
    if (level < 1e-4f)
        radians = {radians.x, std::atan2(-axes[0].z, axes[0].x), 0};
    return glm::mod(glm::degrees(radians) + 360.0f, 360.0f);
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3(0) ? Quat() : glm::angleAxis(glm::radians(degrees), axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3(0))
        return {};
    Vec3 right = Normalized(glm::cross(up, forward));
    // `up` is zero or parallel to `forward`. The substitute axis is picked by forward.z so that it
    // can't be parallel as well.
    if (right == Vec3(0))
        right = Normalized(glm::cross(forward, std::abs(forward.z) < 0.9f ? Axis::forward : Axis::right));
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

} // namespace tolvaris
