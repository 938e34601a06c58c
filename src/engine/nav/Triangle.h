#pragma once

#include "engine/platform/Math.h"

#include <array>

namespace tolvaris {

/// Three corners. Ray casts and navigation treat both faces alike, so their order does not matter.
using Triangle = std::array<Vec3, 3>;

} // namespace tolvaris
