/*
 * Each frame, scrolling is allowed exactly when the scrollbar is shown.
 */
#include "game/ui/widgets/ScrollViewEnableWhenVisible.h"

#include "engine/ui/ScrollView.h"

namespace tolvaris {

void ScrollViewEnableWhenVisible::OnUpdate() {
    scrollRect->SetScrollingEnabled(scrollRect->IsScrollbarShown());
}

} // namespace tolvaris
