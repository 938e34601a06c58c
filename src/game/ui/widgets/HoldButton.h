#pragma once

#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {

/// A button that tells a tap from a press held past `holdDelay`.
class HoldButton final : public LabelledButton {
public:
    Event<> holdStarted;
    /// Raised in the frame after the release.
    Event<> holdEnded;

private:
    void OnLoaded() override;
    void OnUpdate() override;
    void OnPressed();
    void OnClicked();

    float holdDelay = 0;
    /// A release this soon after the hold began still counts as a click.
    float extraClickTolerance = 0.15f;
    bool disableHold = false;
    SCENE_MEMBERS(HoldButton, LabelledButton, holdDelay, extraClickTolerance, disableHold)

    bool isDown = false;
    bool isHolding = false;
    float downTimer = 0;
};

} // namespace tolvaris
