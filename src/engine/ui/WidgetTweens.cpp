/*
 * Builds tweens for widget properties out of a getter, a setter and a key. The key holds the
 * widget, a property name and a mask of channels, so tweens of one property can be told apart by
 * the parts they touch.
 */
#include "engine/ui/WidgetTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace tolvaris {
namespace {

// One bit per component, the first in the lowest bit: alpha is the fourth of a colour, y the
// second of a vector.
constexpr unsigned colorChannels = 0b1111;
constexpr unsigned alphaChannel = 0b1000;
constexpr unsigned bothAxes = 0b11;
constexpr unsigned verticalAxis = 0b10;

template <class Target, class T, class Get, class Set>
Tween TweenMember(Target* widget, std::string name, unsigned channels, Get get, Set set, T to, float duration) {
    // The two functions run long after this call returns, so they hold a `Ref` and not the bare
    // pointer.
    const Ref<Target> held = widget;
    return TweenValue(
        widget, {widget, std::move(name), channels}, [held, get] { return std::invoke(get, *held); },
        [held, set](const T& value) { std::invoke(set, *held, value); }, to, duration);
}

} // namespace

Tween TweenColor(Graphic* graphic, Color to, float duration) {
    return TweenMember(graphic, "color", colorChannels, &Graphic::GetColor, &Graphic::SetColor, to, duration);
}

Tween TweenFade(Graphic* graphic, float to, float duration) {
    // Shares the name "color" with `TweenColor` and overlaps it in the alpha bit alone, so red,
    // green and blue stay with the other tween.
    return TweenMember(graphic, "color", alphaChannel, &Graphic::Alpha, &Graphic::SetAlpha, to, duration);
}

Tween TweenFade(CanvasGroup* group, float to, float duration) {
    // A single number has no parts to share, so the mask claims every channel.
    return TweenMember(group, "alpha", ~0u, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, to, duration);
}

Tween TweenFill(Image* image, float to, float duration) {
    return TweenMember(image, "fill", ~0u, &Image::FillAmount, &Image::SetFillAmount, to, duration);
}

Tween TweenBar(ProgressBar* bar, float to, float duration) {
    return TweenMember(bar, "value", ~0u, &ProgressBar::Value, &ProgressBar::SetValue, to, duration);
}

Tween TweenAnchoredPosition(RectTransform* rect, Vec2 to, float duration) {
    return TweenMember(rect, "offset", bothAxes, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                       to, duration);
}

Tween TweenSizeDelta(RectTransform* rect, Vec2 to, float duration) {
    return TweenMember(rect, "size", bothAxes, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, to, duration);
}

Tween TweenHeight(RectTransform* rect, float to, float duration) {
    // Reads the laid-out height, so the movement starts from what is on the screen even where the
    // content or layout decided it. The key shares "size" with `TweenSizeDelta` and overlaps it in
    // the y bit.
    const auto height = [](RectTransform& target) { return target.Size().y; };
    return TweenMember(rect, "size", verticalAxis, height, &RectTransform::SetHeight, to, duration);
}

} // namespace tolvaris
