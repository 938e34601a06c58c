#pragma once

#include "engine/platform/Math.h"

namespace tolvaris {

/// Distances from the four sides of a rectangle, toward its middle. A scene file gives one number for all sides, two
/// for "horizontal vertical", or four for "left top right bottom".
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static std::optional<Insets> Parse(std::string_view text);
    static constexpr Insets All(float distance) { return {distance, distance, distance, distance}; }

    Vec2 Total() const { return {left + right, top + bottom}; }
    Rect Shrink(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
    bool operator==(const Insets&) const = default;
};

} // namespace tolvaris
