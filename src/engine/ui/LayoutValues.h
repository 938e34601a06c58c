#pragma once

#include "engine/ui/Insets.h"

#include <boost/describe/enum.hpp>

namespace tolvaris {

class SceneValue;

/// How a widget places those of its children that have no anchor.
enum class LayoutKind : unsigned char {
    Stack, ///< On top of each other, in the middle.
    Row,
    Column,
    Grid,
};
BOOST_DESCRIBE_ENUM(LayoutKind, Stack, Row, Column, Grid)

/// Where children stand across a row or column (`align`) or along it (`justify`).
enum class Alignment : unsigned char {
    Start,
    Center,
    End,
    Stretch,      ///< Across only.
    SpaceBetween, ///< Along only.
    SpaceEvenly,  ///< Along only.
    Left = Start,
    Top = Start,
    Middle = Center,
    Right = End,
    Bottom = End,
};
BOOST_DESCRIBE_ENUM(Alignment, Start, Center, End, Stretch, SpaceBetween, SpaceEvenly, Left, Top, Middle, Right, Bottom)

/// The share of spare room that lies before something aligned this way.
constexpr float ShareBefore(Alignment alignment) {
    return alignment == Alignment::Start ? 0 : alignment == Alignment::End ? 1 : 0.5f;
}

/// The part of its parent that a widget is tied to, in shares of the parent's size from the bottom left. Along an axis
/// on which `min` and `max` differ, the widget stretches.
struct Anchor {
    Vec2 min{0.5f};
    Vec2 max{0.5f};
    /// The pivot of a widget that names none.
    Vec2 pivot{0.5f};

    /// Reads a name such as "top-left", "bottom-fill" or "fill", a point "x y", or "minX minY maxX maxY".
    static std::optional<Anchor> Parse(std::string_view text);

    bool Stretches(int axis) const { return min[axis] != max[axis]; }
};

/// A width or a height; without a value ("auto") it follows the content or the layout.
struct Extent {
    std::optional<float> value;

    static std::optional<Extent> Parse(std::string_view text);
};

/// Lets the attribute `size` set a width and a height at once.
struct BothExtents {
    Extent& width;
    Extent& height;
};

void ReadSceneValue(const SceneValue& value, BothExtents& target);

} // namespace tolvaris
