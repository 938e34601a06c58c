#pragma once

#include "engine/scene/Component.h"

#include <array>

namespace tolvaris {

namespace GridUtils {

/// A colour for each of the first point types.
inline constexpr std::array<Color, 10> colors{{
    {0, 0, 0, 1},
    {0, 0, 1, 1},
    {0, 1, 0, 1},
    {1, 0, 0, 1},
    {0.7f, 0.2f, 1, 1},
    {0.05f, 0.4f, 0, 1},
    {0.8f, 0.8f, 0.9f, 1},
    {1, 0.921569f, 0.015686f, 1},
    {0, 1, 1, 1},
    {1, 0, 1, 1},
}};

} // namespace GridUtils

/// A marker that shows through everything. Its shape needs a material that reads `_Color`, such as "GridPoint".
class GridDebugPoint final : public Component {
public:
    Color CurrentColor() const { return currentColor; }
    void SetColor(Color color);

private:
    Color currentColor;
};

} // namespace tolvaris
