/*
 * Plays a 0.2 second punch on the side button's scale whenever it is clicked.
 */
#include "game/ui/bars/ActivityBarView.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/Button.h"

namespace tolvaris {

void ActivityBarView::OnLoaded() {
    subscriptions += sideButton->clicked.Subscribe([this] { PunchScale(sideButton, Vec3(1.2f), 0.2f, 10, 1); });
}

} // namespace tolvaris
