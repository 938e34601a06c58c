/*
 * Fades a dark overlay with an idle clock in and out, and turns a spinner while a claim is under
 * way. OnUpdate rewrites the clock from the server time that Initialize stored and the start that
 * Show was given.
 */
#include "game/world/idle/ActiveIdleView.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetTweens.h"
#include "game/state/time/IServerTime.h"

namespace tolvaris {

void ActiveIdleView::OnLoaded() {
    spinner->SetAlpha(0);
}

void ActiveIdleView::Initialize(const IServerTime& clock) {
    serverTime = &clock;
    image->SetColor(Color::Clear());
    caption->SetAlpha(0);
}

void ActiveIdleView::Show(DateTime since) {
    idleSince = since;
    SetActive(true);
    // Stops a fade-out still running, whose completion would deactivate the overlay just shown.
    KillTweens(image);
    TweenColor(image, Color::Black().WithAlpha(activeAlpha), hideDuration);
    TweenFade(caption, 1, hideDuration);
    overlay->SetBlocksTaps(true);
}

void ActiveIdleView::Hide() {
    overlay->SetBlocksTaps(false);
    // The object stays active until the fade is over, although it has already stopped blocking
    // taps.
    TweenColor(image, Color::Clear(), hideDuration).OnComplete([this] { SetActive(false); });
    TweenFade(caption, 0, hideDuration);
}

void ActiveIdleView::ShowSpinner() {
    // A repeated claim calls this again; the running fade and rotation must not start over.
    if (std::exchange(spinnerVisible, true))
        return;
    KillTweens(spinner);
    TweenFade(spinner, 1, 4).SetDelay(1);
    TweenLocalRotate(spinner, spinner->Object().LocalEulerAngles() - Vec3(0, 0, 360), 1, Turn::EveryDegree)
        .SetEase(Ease::Linear)
        .SetLoops(Tween::endless);
}

void ActiveIdleView::HideSpinner() {
    if (!std::exchange(spinnerVisible, false))
        return;
    // The rotation has no end of its own, so it is killed here, along with a fade-in still waiting
    // for its delay.
    KillTweens(spinner);
    TweenFade(spinner, 0, 0.5f);
}

void ActiveIdleView::OnUpdate() {
    if (!serverTime) {
        idleLabel->SetText("");
        return;
    }
    const std::int64_t seconds = (serverTime->UtcNow() - idleSince).ticks / TimeSpan::ticksPerSecond;
    // 3725 seconds read 01:02:05.
    idleLabel->SetText(fmt::format("Idle for {:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60));
}

} // namespace tolvaris
