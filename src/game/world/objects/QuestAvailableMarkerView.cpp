/*
 * Runs one endless sequence that waits, then grows the ring to scale 1 as it fades to nothing. A
 * random first delay and a wait varied by a tenth keep markers apart.
 */
#include "game/world/objects/QuestAvailableMarkerView.h"

#include "core/Random.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"

namespace tolvaris {

void QuestAvailableMarkerView::OnStarted() {
    const float firstDelay = Random::Value() * pingDelay;
    pingDelay *= Random::Range(0.9f, 1.1f);

    // Scale and alpha are captured now, because the callback overwrites both on the image.
    const auto spread = [this, scale = circleImage->Object().LocalScale(), alpha = circleImage->Alpha()](float share) {
        circleImage->Object().SetLocalScale(Lerp(scale, Vec3(1), share));
        circleImage->SetAlpha(alpha * (1 - share));
    };
    TweenSequence(this)
        .AppendInterval(pingDelay)
        .Append(TweenFloat(this, 0, 1, pingDuration, spread).SetEase(Ease::Linear))
        .SetDelay(firstDelay)
        .SetLoops(Tween::endless);
}

} // namespace tolvaris
