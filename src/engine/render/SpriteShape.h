#pragma once

#include <boost/describe/enum.hpp>

namespace tolvaris {

/// The white pictures that sprites and particles can show without a file.
enum class SpriteShape { Circle, Ring, Glow, Shadow, Star, Square };
BOOST_DESCRIBE_ENUM(SpriteShape, Circle, Ring, Glow, Shadow, Star, Square)

} // namespace tolvaris
