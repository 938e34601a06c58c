/*
 * Holds a number within a range and draws it as a filled track, to which the slider adds a handle.
 * SetValue, SetRange and drags pass through SetValueWithoutNotify, which limits the value, and
 * listeners hear only of a value that changed. The slider paints and reads drags by the same
 * Track(), so the two agree on where a value lies.
 */
#include "engine/ui/Slider.h"

#include "core/Text.h"
#include "engine/ui/Painter.h"

namespace tolvaris {

void ProgressBar::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotify(newValue);
    if (value != before)
        valueChanged.Raise(value);
}

void ProgressBar::SetValueWithoutNotify(float newValue) {
    // The lower end wins where the range is reversed; NaN fails the comparison and becomes
    // minValue too.
    const float limited = newValue > minValue ? std::min(newValue, std::max(minValue, maxValue)) : minValue;
    Change(value, wholeNumbers ? std::round(limited) : limited);
}

void ProgressBar::SetRange(float min, float max) {
    Change(minValue, min);
    Change(maxValue, max);
    // Brings the old value into the new range: 8 becomes 5 when the range shrinks to 0 to 5, and
    // the event is raised.
    SetValue(value);
}

void ProgressBar::Paint(Painter& painter) {
    PaintTrack(painter, GetRectTransform().LastRect());
}

void ProgressBar::PaintTrack(Painter& painter, const Rect& track) const {
    painter.DrawBox(track, {.color = trackColor, .radius = radius});
    Rect filled = Insets::All(inset).Shrink(track);
    const float length = filled.Width() * NormalizedValue();
    // A fill shorter than its round ends is a cut-off piece of the shortest whole one.
    const float whole = std::max({length, std::min(filled.Height(), filled.Width()), 1.0f});
    // On a track 200 by 20 without inset, a value of 0.05 has length 10 but whole 20, so half of a
    // round piece is drawn. As whole is at least 1, the division below is never by zero.
    filled.max.x = filled.min.x + whole;
    painter.DrawBox(filled, {.color = GetColor(),
                             .bottomColor = (GetColor() * (1 - shade)).WithAlpha(Alpha()),
                             .radius = std::max(radius - inset, 0.0f),
                             .fill = FillMethod::Horizontal,
                             .fillAmount = length / whole});
}

std::string ProgressBar::Describe() const {
    return FormatTrimmed(value, 3) + " of " + FormatTrimmed(maxValue, 3);
}

Rect Slider::Track() const {
    const Rect rect = GetRectTransform().LastRect();
    const float spare = (rect.Height() - trackHeight) / 2;
    // Leaves half a handle free at both ends, so the handle stays inside the rectangle: 400 wide
    // with a handle of 56 gives a track from 28 to 372.
    return Insets{handleSize / 2, spare, handleSize / 2, spare}.Shrink(rect);
}

void Slider::Paint(Painter& painter) {
    const Rect track = Track();
    PaintTrack(painter, track);
    const Vec2 center(Lerp(track.min.x, track.max.x, NormalizedValue()), track.Center().y);
    const Rect handle{center - handleSize / 2, center + handleSize / 2};
    const Vec2 drop(0, -4);
    painter.DrawBox({handle.min + drop, handle.max + drop},
                    {.color = {0, 0, 0, 0.45f}, .radius = handleSize, .blur = 14});
    painter.DrawBox(handle, {.color = handleColor, .radius = handleSize});
}

void Slider::OnDrag(const Pointer& pointer) {
    if (!AcceptsInput())
        return;
    const float x = GetRectTransform().ScreenToLocal(pointer.position).x;
    SetValue(Lerp(MinValue(), MaxValue(), InverseLerp(Track().min.x, Track().max.x, x)));
}

} // namespace tolvaris
