/*
 * Sorts the presses of `button` into clicks and holds: the handlers note press and release, and
 * the update times the press and raises the hold events.
 */
#include "game/ui/widgets/HoldButton.h"

#include "engine/ui/Button.h"

namespace tolvaris {

void HoldButton::OnLoaded() {
    subscriptions += button->clicked.Subscribe(this, &HoldButton::OnClicked);
    subscriptions += button->pressed.Subscribe(this, &HoldButton::OnPressed);
    subscriptions += button->released.Subscribe([this] { isDown = false; });
}

void HoldButton::OnPressed() {
    if (!Interactable())
        return;
    downTimer = 0;
    isDown = true;
}

void HoldButton::OnClicked() {
    // The hold's flag and timer outlast the release until the next update, so the press can still
    // be measured here: with a `holdDelay` of 0.5, a release at 0.6 clicks and one at 0.7 does
    // not.
    if (!isHolding || downTimer - holdDelay < extraClickTolerance)
        clicked.Raise();
}

void HoldButton::OnUpdate() {
    if (isDown) {
        if (disableHold)
            return;
        if (!isHolding && downTimer + DeltaTime() > holdDelay) {
            isHolding = true;
            holdStarted.Raise();
        }
        downTimer += DeltaTime();
    }
    if (!isDown && isHolding) {
        isHolding = false;
        downTimer = 0;
        holdEnded.Raise();
    }
}

} // namespace tolvaris
