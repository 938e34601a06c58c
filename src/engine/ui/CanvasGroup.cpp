/*
 * Multiplies its alpha into the paint state, so that fades combine.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/Painter.h"

namespace tolvaris {

void CanvasGroup::Affect(PaintState& state) const {
    state.tint.a *= alpha;
}

} // namespace tolvaris
