/*
 * Forms the widget side of the idle overlay: it turns a press into the presenter's clicked event
 * and keeps what the clock and the spinner need between calls.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "game/world/idle/ActiveIdlePresenter.h"

namespace tolvaris {

class CanvasGroup;
class Image;
class Label;

class ActiveIdleView final : public Component, public IActiveIdleView, public IPressHandler {
public:
    void Initialize(const IServerTime& clock) override;
    void Show(DateTime since) override;
    void Hide() override;
    void ShowSpinner() override;
    void HideSpinner() override;

    // Counts as soon as the pointer goes down, without waiting for the release.
    void OnPointerDown(const Pointer&) override { clicked.Raise(); }

private:
    void OnLoaded() override;
    void OnUpdate() override;

    Ref<Image> image;
    /// Decides whether the overlay catches presses.
    Ref<CanvasGroup> overlay;
    /// The label and what stands around it; they fade as one.
    Ref<CanvasGroup> caption;
    Ref<Label> idleLabel;
    Ref<Image> spinner;
    // Also the length of the fade-in, for the image and the caption alike.
    float hideDuration = 1;
    float activeAlpha = 0.5f;
    SCENE_MEMBERS(ActiveIdleView, Component, image, overlay, caption, idleLabel, spinner, hideDuration, activeAlpha)

    const IServerTime* serverTime = nullptr;
    DateTime idleSince;
    // Whether the spinner was last asked to show, even if its delayed fade-in has not begun.
    bool spinnerVisible = false;
};

} // namespace tolvaris
