/*
 * Fades a loading cover in and out by moving one progress value between 0 and 1, from which Draw
 * derives sizes, rotation and alphas. Show and Hide may overlap: one cancellation source calls off
 * a Hide that is still holding, the other stops a running fade. A new fade continues from the
 * current progress, so a reversal does not jump.
 */
#include "game/ui/loading/LoadingScreenView.h"

#include "core/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetTweens.h"

namespace tolvaris {
namespace {

constexpr float holdBeforeHiding = 0.3f;
constexpr float driftDistance = 500;
constexpr float driftSeconds = 100;

} // namespace

void LoadingScreenView::OnLoaded() {
    startPos = backgroundImage->Object().RequireComponent<RectTransform>().AnchoredPosition();
    SetImagesActive(false);
}

void LoadingScreenView::OnUpdate() {
    // Starts again from 0 whenever the cover is in use, so IsFullyHidden counts unbroken hidden
    // time.
    hiddenTimer = isFullyHidden ? hiddenTimer + UnscaledDeltaTime() : 0;
}

Task<> LoadingScreenView::Show(Color color) {
    // Comes before the early return: the cover may still be up with a Hide in its hold, and that
    // Hide must be called off.
    pendingHide.Restart();
    if (isShowing)
        co_return;
    isShowing = true;
    isFullyHidden = false;
    frameColor = color;
    SetImagesActive(true);
    StartDrift();
    (void)co_await FadeTo(1, runningFade.Restart());
}

Task<> LoadingScreenView::Hide() {
    if (!isShowing)
        co_return;
    // Only a Show cancels this: a second Hide must not release the first one's caller while the cover is still up.
    const CancellationToken shownAgain = pendingHide.Token();
    co_await DelayUnscaled(holdBeforeHiding);
    co_await DelayFrames(2);
    // The flag is tested again because another Hide may have begun the fade during the wait.
    if (shownAgain.IsCancellationRequested() || !isShowing)
        co_return;

    isShowing = false;
    // After a Show took over, the images must stay on, so only a finished fade switches them off.
    if (co_await FadeTo(0, runningFade.Restart())) {
        SetImagesActive(false);
        moveTween.Kill();
        isFullyHidden = true;
    }
}

Task<bool> LoadingScreenView::FadeTo(float target, CancellationToken superseded) {
    while (progress != target && !superseded.IsCancellationRequested()) {
        // With a fade of 0.3 seconds, a frame of 0.03 seconds moves progress by 0.1.
        progress = MoveTowards(progress, target, UnscaledDeltaTime() / fadeDuration);
        Draw();
        co_await NextFrame();
    }
    co_await NextFrame();
    co_return !superseded.IsCancellationRequested();
}

void LoadingScreenView::Draw() {
    logo->SetSizeDelta(Vec2(Lerp(startSize, endSize, sizeCurve.Evaluate(progress))));
    logo->Object().SetLocalEulerAngles({0, 0, rotationCurve.Evaluate(progress) * startRotation});
    for (const Ref<Image>& image : frameImages)
        image->SetColor(frameColor.WithAlpha(foregroundAlphaCurve.Evaluate(progress)));
    backgroundImage->SetAlpha(backgroundAlphaCurve.Evaluate(progress));
}

void LoadingScreenView::StartDrift() {
    RectTransform& background = backgroundImage->Object().RequireComponent<RectTransform>();
    moveTween.Kill();
    // Returns to the position saved on loading, so repeated shows do not push the picture ever
    // further left.
    background.SetAnchoredPosition(startPos);
    moveTween = TweenAnchoredPosition(&background, startPos - Vec2(driftDistance, 0), driftSeconds).SetUnscaled();
}

void LoadingScreenView::SetImagesActive(bool active) {
    for (const Ref<Image>& image : frameImages)
        image->SetActive(active);
    backgroundImage->SetActive(active);
    logo->SetActive(active);
}

} // namespace tolvaris
