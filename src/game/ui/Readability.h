#pragma once

namespace tolvaris {

/// How tall, in pixels, a line that the player must read is drawn at least, however small the screen: the height of
/// its font, of which the capitals take about two thirds.
constexpr float leastReadablePixels = 16;

} // namespace tolvaris
