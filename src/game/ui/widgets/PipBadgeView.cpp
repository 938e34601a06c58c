/*
 * Grows the badge in or shrinks it out, with one tween at a time, and shakes it at random
 * intervals in between.
 */
#include "game/ui/widgets/PipBadgeView.h"

#include "core/Random.h"
#include "engine/anim/Tweens.h"

namespace tolvaris {

void PipBadgeView::SetStatus(bool status) {
    // A badge that is still shrinking would otherwise switch itself off after being shown again.
    scaling.Kill();
    if (status) {
        SetActive(true);
        // The random delay lets badges shown in the same frame pop up at different moments.
        scaling = TweenScale(visual, 1, 0.7f).SetEase(introEase).SetDelay(Random::Range(0, 0.3f));
        shakeTimer = Random::Range(shakeTimeLow, shakeTimeHigh);
    } else {
        // Far longer than the half second of shrinking, so that no shake begins during it.
        shakeTimer = 100;
        scaling = TweenScale(visual, 0, 0.5f).SetEase(Ease::InOutExpo).OnComplete([this] { SetActive(false); });
    }
}

void PipBadgeView::OnUpdate() {
    shakeTimer -= DeltaTime();
    if (shakeTimer > 0)
        return;
    shakeTimer = Random::Range(shakeTimeLow, shakeTimeHigh);
    ShakePosition(visual, 1.2f,
                  {.strength = shakeStrength, .vibrato = shakeVibrato, .randomness = 100, .axes = {1, 1, 0}});
}

} // namespace tolvaris
