/*
 * Writes the counter's label as used over total, so 3 and 8 show "3/8".
 */
#include "game/art/SliceCounterView.h"

#include "engine/ui/Label.h"

#include <fmt/format.h>

namespace tolvaris {

void SliceCounterView::UpdateCounter(int usedSlices, int totalSlices) {
    counterText->SetText(fmt::format("{}/{}", usedSlices, totalSlices));
}

} // namespace tolvaris
