#pragma once

#include "engine/ui/Widget.h"

namespace tolvaris {

/// Fades, locks or lets taps through an object and everything below it.
class CanvasGroup : public Widget {
public:
    /// What is faded out still takes taps.
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { Change(alpha, Clamp01(value)); }
    /// When false, controls below ignore taps, but keep their look.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { Change(interactable, value); }
    /// When false, taps go to whatever lies behind.
    bool BlocksTaps() const { return blocksTaps; }
    void SetBlocksTaps(bool value) { Change(blocksTaps, value); }

    void Affect(PaintState& state) const override;
    bool HoldsControlsBack() const override { return !interactable; }

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksTaps = true;

    SCENE_MEMBERS(CanvasGroup, Widget, alpha, interactable, blocksTaps)
};

} // namespace tolvaris
