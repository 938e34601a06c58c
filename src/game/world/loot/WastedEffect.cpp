/*
 * Lifts the object over its whole lifetime and fades the label in the second half, so that both
 * end as the object is destroyed.
 */
#include "game/world/loot/WastedEffect.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetTweens.h"

namespace tolvaris {

void WastedEffect::OnStarted() {
    TweenMove(this, Object().Position() + Axis::up * distance, duration).SetEase(Ease::OutCubic);
    TweenFade(label, 0, duration / 2).SetDelay(duration / 2);
    Object().DestroyAfter(duration);
}

} // namespace tolvaris
