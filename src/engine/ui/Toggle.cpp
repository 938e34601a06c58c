/*
 * Flips a two-state button and draws it as a switch or a check box. A click notes the time,
 * changes the state and then acts as a plain button; painting works out from that time how far the
 * flip has come.
 */
#include "engine/ui/Toggle.h"

#include "core/Scheduler.h"
#include "engine/ui/Painter.h"

namespace tolvaris {
namespace {

constexpr double flipSeconds = 0.12;
constexpr float boxHeight = 60;
constexpr float switchWidth = 108;
constexpr Color rimColor{1, 1, 1, 0.22f};

} // namespace

void Toggle::OnLoaded() {
    Button::OnLoaded();
    // Brings the checkmark into line with the loaded state, without an event.
    SetIsOnWithoutNotify(isOn);
}

void Toggle::SetIsOn(bool value) {
    if (IsDestroyed() || value == isOn)
        return;
    SetIsOnWithoutNotify(value);
    valueChanged.Raise(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Change(isOn, value);
    if (checkmark)
        checkmark->SetActive(isOn);
}

void Toggle::Click() {
    if (!AcceptsInput())
        return;
    // Only a click starts the animation here; a state set by code shows at once unless a flip is
    // still running.
    flipTime = Clock().UnscaledTime();
    // Precedes the button's own click, whose listeners thus find the new state.
    SetIsOn(!isOn);
    Button::Click();
}

void Toggle::Paint(Painter& painter) {
    if (look == ToggleLook::None)
        return;
    const float done = Clamp01(static_cast<float>((Clock().UnscaledTime() - flipTime) / flipSeconds));
    // Runs up when switched on and down when switched off: 0.06 seconds into either it is 0.5, and
    // the knob is 24 along its way of 48.
    const float on = isOn ? done : 1 - done;
    const bool isSwitch = look == ToggleLook::Switch;
    const Rect rect = GetRectTransform().LastRect();
    const Vec2 corner(rect.min.x, rect.Center().y - boxHeight / 2);
    const Rect box{corner, corner + Vec2(isSwitch ? switchWidth : boxHeight, boxHeight)};
    painter.DrawBox(box, {.color = Lerp(offColor, GetColor(), on),
                          .radius = isSwitch ? boxHeight : boxHeight / 4,
                          .border = 3,
                          .borderColor = Lerp(rimColor, GetColor(), on)});
    if (isSwitch) {
        const Vec2 knob = corner + Vec2((switchWidth - boxHeight) * on, 0);
        painter.DrawBox(Insets::All(8).Shrink({knob, knob + boxHeight}), {.color = markColor, .radius = boxHeight});
    } else if (on > 0) {
        painter.DrawSprite(Insets::All(6).Shrink(box), Sprite("✓"), {.color = markColor.WithAlpha(on)});
    }
}

} // namespace tolvaris
