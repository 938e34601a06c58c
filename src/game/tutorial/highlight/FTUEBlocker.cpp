#include "game/tutorial/highlight/FTUEBlocker.h"

#include "core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetTweens.h"
#include "game/tutorial/highlight/FTUEPointer.h"

namespace tolvaris {

void FTUEBlocker::Show(RectTransform& control, float margin, RectTransform* alsoInSight) {
    target = &control;
    inSight = alsoInSight;
    padding = margin;
    outlineImage->SetActive(false);
    for (const Ref<Image>& wall : walls)
        RectOf(*wall).SetTouchPadding(Insets::All(-padding));
    // Only what is switched on is laid out, and can measure.
    SetActive(true);
    Show(GetRectFromRectTransform(control));
}

void FTUEBlocker::Show(const Rect& rect) {
    for (const Ref<Image>& wall : walls)
        wall->SetColor(Color::Clear());
    for (const Ref<Image>& shade : shades)
        shade->SetColor(Color::Clear());
    outlineImage->SetColor(Color::White().WithAlpha(0));
    PlaceHole(rect);
    SetActive(true);
    angle.reset();
    FadeTo(wallAlpha, 1);
}

Task<> FTUEBlocker::Hide() {
    if (!co_await FadeTo(0, 0))
        co_return;
    SetActive(false);
    target = nullptr;
    inSight = nullptr;
}

Tween FTUEBlocker::FadeTo(float alpha, float pointerScale) {
    KillTweens(pointer);
    for (const Ref<Image>& shade : shades)
        TweenFade(shade.Get(), alpha, fadeDuration).SetEase(fadeEase);
    TweenFade(outlineImage.Get(), alpha, fadeDuration).SetEase(fadeEase);
    return TweenScale(pointer, pointerScale, fadeDuration).SetEase(fadeEase);
}

std::optional<Rect> FTUEBlocker::PointerReach() {
    if (!IsActiveAndEnabled() || !target)
        return std::nullopt;
    return pointer->Reach();
}

void FTUEBlocker::OnLateUpdate() {
    if (target && !target->IsDestroyed() && target->Object().IsActiveInHierarchy())
        PlaceHole(GetRectFromRectTransform(*target));
    UpdateHandOrientation();
}

void FTUEBlocker::OnDestroyed() {
    target = nullptr;
    inSight = nullptr;
}

Rect FTUEBlocker::GetRectFromRectTransform(RectTransform& control) const {
    const Rect pixels = control.ScreenRect();
    RectTransform& own = RectOf(*this);
    return {own.ScreenToLocal(pixels.min), own.ScreenToLocal(pixels.max)};
}

void FTUEBlocker::PlaceHole(const Rect& rect) {
    hole->SetAnchoredPosition(rect.Center());
    hole->SetSizeDelta(rect.Size() + 2 * padding);
    Rect shown{rect.min - padding, rect.max + padding};
    if (inSight && !inSight->IsDestroyed() && inSight->Object().IsActiveInHierarchy()) {
        const Rect also = GetRectFromRectTransform(*inSight);
        shown = {glm::min(shown.min, also.min), glm::max(shown.max, also.max)};
    }
    window->SetAnchoredPosition(shown.Center());
    window->SetSizeDelta(shown.Size());
}

void FTUEBlocker::UpdateHandOrientation() {
    const Vec2 center = hole->ScreenRect().Center();
    const float fromBottom = center.y;
    const float fromRight = GetPlatform().ScreenSize().x - center.x;
    const bool bottom = fromBottom < pointerMarginToSide;
    const bool right = fromRight < pointerMarginToSide;
    const float wanted = right ? (bottom ? 135.0f : 45.0f) : (bottom ? 225.0f : 315.0f);
    const Vec2 wrist(right ? -1 : 1, bottom ? 1 : -1);
    const Vec2 halfTarget = glm::max(0.5f * hole->SizeDelta() - padding, Vec2(0));
    RectOf(*pointer).SetAnchoredPosition(wrist * halfTarget * pointerShift);
    if (std::exchange(angle, wanted) == wanted)
        return;

    Log::Info("FTUE Pointer: from bottom: {}, from right: {}, bottom: {}, right: {}", fromBottom, fromRight, bottom,
              right);
    pointer->SetFlipped(right);
    pointer->SetAngle(wanted);
}

} // namespace tolvaris
