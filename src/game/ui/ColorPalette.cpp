/*
 * Turns a color token into a fixed color by using the token's number as a position in a constant
 * table.
 */
#include "game/ui/ColorPalette.h"

#include "core/Errors.h"

#include <array>

namespace tolvaris {

namespace {

/// In the order of the tokens.
constexpr auto colors = std::to_array<Color>({
    Color::White(),           Color::Black(),           {0.925f, 0.925f, 0.996f}, {0.847f, 0.847f, 0.992f},
    {0.694f, 0.694f, 0.984f}, {0.545f, 0.545f, 0.976f}, {0.392f, 0.392f, 0.969f}, {0.231f, 0.231f, 0.961f},
    {0.047f, 0.047f, 0.914f}, {0.035f, 0.035f, 0.686f}, {0.024f, 0.024f, 0.455f}, {0.012f, 0.012f, 0.227f},
    {0.004f, 0.004f, 0.114f}, {0.996f, 0.933f, 0.925f}, {0.992f, 0.871f, 0.847f}, {0.984f, 0.737f, 0.694f},
    {0.976f, 0.608f, 0.545f}, {0.969f, 0.478f, 0.392f}, {0.961f, 0.345f, 0.231f}, {0.914f, 0.176f, 0.047f},
    {0.686f, 0.133f, 0.035f}, {0.455f, 0.09f, 0.024f},  {0.227f, 0.043f, 0.012f}, {0.114f, 0.024f, 0.004f},
});
static_assert(colors.size() == static_cast<std::size_t>(ColorToken::Warning50));

} // namespace

// The position alone ties a token to its color: swapping two entries of the table would recolor
// both tokens without stopping the build, since the compile-time check compares only the count.
Color ColorPalette::GetColor(ColorToken token) {
    return At(colors, static_cast<int>(token));
}

} // namespace tolvaris
