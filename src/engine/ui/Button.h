#pragma once

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Widget.h"

namespace tolvaris {

/// Makes its object, with everything on it, something to tap. Disabled as a component, it keeps its look and does
/// nothing.
class Button : public Control, public IPressHandler, public IHoverHandler {
public:
    Event<> clicked;
    /// A pointer went down on it and was lifted or taken away, whether or not it is interactable.
    Event<> pressed;
    Event<> released;

    bool IsPressed() const { return isDown; }
    /// Acts as if it had been tapped.
    virtual void Click();

    void Affect(PaintState& state) const override;

    void OnPointerDown(const Pointer& pointer) override;
    void OnPointerUp(const Pointer& pointer) override;
    void OnPointerClick(const Pointer&) override { Click(); }
    void OnPointerEnter(const Pointer&) override { ShowPressed(isDown); }
    void OnPointerExit(const Pointer&) override { ShowPressed(false); }

private:
    void ShowPressed(bool value);

    /// How it looks while held; neither moves the area that takes taps.
    float pressedScale = 0.95f;
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};

    bool isDown = false;
    bool looksPressed = false;
    double letGoTime = -1;

    SCENE_MEMBERS(Button, Control, pressedScale, pressedTint)
};

} // namespace tolvaris
