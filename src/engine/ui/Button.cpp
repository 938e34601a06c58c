/*
 * Turns pointer events into button events and a pressed look that springs back after release.
 * ShowPressed notes when the look ended, and Affect derives from that time how much of the shrink
 * and tint is left.
 */
#include "engine/ui/Button.h"

#include "core/Scheduler.h"
#include "engine/ui/Painter.h"

namespace tolvaris {
namespace {

constexpr double springBackSeconds = 0.12;

} // namespace

void Button::Click() {
    if (AcceptsInput())
        clicked.Raise();
}

void Button::Affect(PaintState& state) const {
    Control::Affect(state);
    const float amount =
        looksPressed ? 1 : Clamp01(static_cast<float>(1 - (Clock().UnscaledTime() - letGoTime) / springBackSeconds));
    if (amount <= 0)
        return;
    const float scale = Lerp(1.0f, pressedScale, amount);
    const Vec2 center = GetRectTransform().LastRect().Center();
    // The offset keeps the middle in place: at scale 0.95 a centre of 100 gets 5, and 100 * 0.95 +
    // 5 is 100.
    state.transform = state.transform * Affine{{scale, 0}, {0, scale}, center * (1 - scale)};
    state.tint = state.tint * Lerp(Color::White(), pressedTint, amount);
}

void Button::OnPointerDown(const Pointer&) {
    isDown = true;
    ShowPressed(true);
    pressed.Raise();
}

void Button::OnPointerUp(const Pointer&) {
    isDown = false;
    ShowPressed(false);
    released.Raise();
}

void Button::ShowPressed(bool value) {
    if (std::exchange(looksPressed, value && AcceptsInput()))
        letGoTime = Clock().UnscaledTime();
}

} // namespace tolvaris
