#pragma once

#include "engine/platform/Math.h"

namespace tolvaris {

// clang-format off
enum class ColorToken {
    White, Black,
    Primary50, Primary100, Primary200, Primary300, Primary400, Primary500, Primary600, Primary700, Primary800,
    Primary900, Primary950,
    Secondary50, Secondary100, Secondary200, Secondary300, Secondary400, Secondary500, Secondary600, Secondary700,
    Secondary800, Secondary900, Secondary950,
    Warning50, Warning100, Warning200, Warning300, Warning400, Warning500, Warning600, Warning700, Warning800,
    Warning900, Warning950,
    Cancel50, Cancel100, Cancel200, Cancel300, Cancel400, Cancel500, Cancel600, Cancel700, Cancel800, Cancel900,
    Cancel950,
    Surface50, Surface100, Surface200, Surface300, Surface400, Surface500, Surface600, Surface700, Surface800,
    Surface900, Surface950,
};
// clang-format on

namespace ColorPalette {

/// The warning, cancel and surface tokens have no colour; asking for one is an error.
Color GetColor(ColorToken token);

} // namespace ColorPalette

} // namespace tolvaris
