/*
 * Runs one floating label from start to end: Initialize places it over a scene point, then starts
 * tweens that pop, raise and fade it. The end of the fade switches the object off.
 */
#include "game/fight/labels/CombatEffectLabelView.h"

#include "engine/anim/Tweens.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetTweens.h"

namespace tolvaris {
namespace {

constexpr float popSeconds = 0.25f;

} // namespace

void CombatEffectLabelView::Initialize(Vec3 worldPosition, std::string text, int fontSize, Color color,
                                       float duration) {
    // A fade left from an earlier show would otherwise switch the label off during this one.
    Reset();
    SetActive(true);
    Object().SetAsLastSibling();
    Object().SetLocalScale(1);
    label->SetText(std::move(text));
    label->SetFontSize(static_cast<float>(fontSize));
    label->SetColor(color);

    RectTransform& rect = RectOf(*this);
    // KeepOnScreen measures the rectangle, so the new text must be laid out first, at scale 1 and
    // not at the pop scale.
    rect.UpdateLayout();
    if (const Camera* const camera = Camera::Main(Scenes()))
        Object().SetPosition({Vec2(camera->WorldToScreenPoint(worldPosition)), 0});
    KeepOnScreen();

    Object().SetLocalScale(popScale);
    TweenScale(this, 1, popSeconds).SetEase(Ease::OutBack);
    TweenAnchoredPosition(&rect, rect.AnchoredPosition() + Vec2(0, moveY), duration).SetEase(Ease::OutCubic);
    // With a duration of 2, the label stays opaque for one second and fades during the next.
    TweenFade(label, 0, duration / 2).SetDelay(duration / 2).OnComplete([this] { SetActive(false); });
}

void CombatEffectLabelView::Reset() {
    KillTweens(this);
    KillTweens(label);
}

void CombatEffectLabelView::KeepOnScreen() {
    const Rect shown = RectOf(*this).ScreenRect();
    const Vec2 limit = GetPlatform().ScreenSize() - Vec2(0, (topMargin + moveY) * Object().WorldScale().y);
    // A label 20 pixels past the left edge moves 20 to the right; one past the right or top limit
    // moves back by its excess.
    const Vec2 shift = glm::max(-shown.min, 0.0f) - glm::max(shown.max - limit, 0.0f);
    Object().SetPosition(Object().Position() + Vec3(shift, 0));
}

} // namespace tolvaris
