#pragma once

#include "engine/text/Fonts.h"

namespace tolvaris {

/// Turns a letter's coverage into a signed distance field of half its resolution, `spread` pixels larger on every
/// side. A value of 0.5 lies on the outline, 0 is `spread` pixels outside and 1 as far inside.
GlyphBitmap MakeDistanceField(const GlyphBitmap& coverage, int spread);

} // namespace tolvaris
