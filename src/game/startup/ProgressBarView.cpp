/*
 * Draws a fill bar that moves along a curve from one value to the next. SetProgress and
 * ResetProgress set up a move, and each update advances its time and redraws.
 */
#include "game/startup/ProgressBarView.h"

#include "core/Log.h"
#include "engine/ui/Image.h"

namespace tolvaris {

Task<> ProgressBarView::Show(CancellationToken) {
    SetActive(true);
    return {};
}

Task<> ProgressBarView::Hide(CancellationToken) {
    SetActive(false);
    return {};
}

void ProgressBarView::SetProgress(float progress, float overTimeInSeconds) {
    Log::Info("Setting progress to {}", progress);
    from = current;
    to = progress;
    time = 0;
    duration = overTimeInSeconds;
    Redraw();
}

void ProgressBarView::ResetProgress(float progress) {
    Log::Info("Resetting progress to {}", progress);
    from = to = current = progress;
    time = 0;
    duration = 1;
    Redraw();
}

void ProgressBarView::OnUpdate() {
    // Time is a fraction of the move: with a duration of 5, a frame of 0.1 s adds 0.02. A duration
    // of zero or less ends the move at once and avoids the division.
    time = duration > 0 ? Clamp01(time + DeltaTime() / duration) : 1;
    Redraw();
}

void ProgressBarView::Redraw() {
    current = Lerp(from, to, Clamp01(curve.Evaluate(time)));
    fillImage->SetFillAmount(current);
}

} // namespace tolvaris
