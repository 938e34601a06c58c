#include "game/tutorial/highlight/FTUEBlocker.h"

#include "core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetTweens.h"
#include "game/tutorial/highlight/FTUEPointer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvaris {
namespace {

/// Degrees clockwise, for a hand that comes from below a target on its right, unless it comes from above or the left.
float AngleOf(bool fromAbove, bool fromLeft) {
    return fromLeft ? (fromAbove ? 135.0f : 45.0f) : (fromAbove ? 225.0f : 315.0f);
}

} // namespace

float FTUEBlocker::EdgeAlongDiagonal(Vec2 half) const {
    // Rounded corners are drawn in the control's own units, which may be scaled against the blocker's.
    float corner = 0;
    if (target && !target->IsDestroyed())
        if (const Image* const body = target->Object().GetComponent<Image>(); body && body->IsSolid()) {
            const Vec2 own = target->GetRect().Size();
            corner = own.x > 0 ? body->Radius() * 2 * half.x / own.x : 0;
        }
    const float shorter = std::min(half.x, half.y);
    corner = std::min(corner, shorter);
    // Where the diagonal meets a straight side, unless that point lies in the rounding of a corner.
    if (corner <= std::abs(half.x - half.y))
        return shorter * std::numbers::sqrt2_v<float>;
    const float a = half.x - corner, b = half.y - corner;
    const float along =
        0.5f * (a + b + std::sqrt(std::max((a + b) * (a + b) - 2 * (a * a + b * b - corner * corner), 0.0f)));
    return along * std::numbers::sqrt2_v<float>;
}

void FTUEBlocker::Show(RectTransform& control, float margin, std::function<std::vector<Rect>()> alsoInSight,
                       std::function<std::vector<Rect>()> keepOff) {
    target = &control;
    inSight = std::move(alsoInSight);
    handKeepsOff = std::move(keepOff);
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
    turnedFor.reset();
    FadeTo(wallAlpha, 1);
}

Task<> FTUEBlocker::Hide() {
    if (!co_await FadeTo(0, 0))
        co_return;
    SetActive(false);
    target = nullptr;
    inSight = nullptr;
    handKeepsOff = nullptr;
}

Tween FTUEBlocker::FadeTo(float alpha, float pointerScale) {
    KillTweens(pointer);
    for (const Ref<Image>& shade : shades)
        TweenFade(shade.Get(), alpha, fadeDuration).SetEase(fadeEase);
    TweenFade(outlineImage.Get(), alpha, fadeDuration).SetEase(fadeEase);
    return TweenScale(pointer, pointerScale, fadeDuration).SetEase(fadeEase);
}

RectTransform* FTUEBlocker::Target() const {
    return IsActiveAndEnabled() && target && !target->IsDestroyed() ? target.Get() : nullptr;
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
    handKeepsOff = nullptr;
}

Rect FTUEBlocker::GetRectFromRectTransform(RectTransform& control) const {
    return LocalOf(control.ScreenRect());
}

Rect FTUEBlocker::LocalOf(const Rect& pixels) const {
    RectTransform& own = RectOf(*this);
    const Vec2 a = own.ScreenToLocal(pixels.min), b = own.ScreenToLocal(pixels.max);
    return {glm::min(a, b), glm::max(a, b)};
}

void FTUEBlocker::PlaceHole(const Rect& rect) {
    hole->SetAnchoredPosition(rect.Center());
    hole->SetSizeDelta(rect.Size() + 2 * padding);
    Rect shown{rect.min - padding, rect.max + padding};
    if (inSight)
        for (const Rect& pixels : inSight())
            if (!pixels.IsEmpty()) {
                const Rect also = LocalOf(pixels);
                shown = {glm::min(shown.min, also.min), glm::max(shown.max, also.max)};
            }
    // A window cut by the screen's edge loses its rounded corners there and looks torn: it keeps the margin inside
    // the screen, short of the edge by as much where the control leaves room, and never cuts into the control.
    const Rect screen = LocalOf({Vec2(0), GetPlatform().ScreenSize()});
    const Rect inner{screen.min + padding, screen.max - padding};
    shown = Rect{glm::max(shown.min, glm::min(inner.min, rect.min)), glm::min(shown.max, glm::max(inner.max, rect.max))}
                .Intersection(screen);
    window->SetAnchoredPosition(shown.Center());
    window->SetSizeDelta(shown.Size());
}

void FTUEBlocker::UpdateHandOrientation() {
    const Vec2 center = hole->ScreenRect().Center();
    const Vec2 screen = GetPlatform().ScreenSize();
    const float fromBottom = center.y;
    const float fromRight = screen.x - center.x;
    const bool bottom = fromBottom < pointerMarginToSide;
    const bool right = fromRight < pointerMarginToSide;

    // Near an edge the hand comes from the other side. Where it would still leave the screen or lie over what it keeps
    // off, such as the tab bar below a control, it comes from another corner.
    std::vector<Rect> keepOff = handKeepsOff ? handKeepsOff() : std::vector<Rect>{};
    std::erase_if(keepOff, [&](const Rect& bar) { return bar.IsEmpty() || bar.Contains(center); });
    auto wanted = std::tuple(hole->ScreenRect(), std::move(keepOff), pointer->Object().LocalScale().x);
    if (turnedFor == wanted)
        return;
    // Nor do its fingertip and palm lie on what the control says, such as a name below it.
    std::vector<Rect> lettering;
    if (target && !target->IsDestroyed())
        for (const Ref<Label>& label : target->Object().GetComponentsInChildren<Label>())
            if (label->Object().IsActiveInHierarchy() && !label->ShownText().empty())
                lettering.push_back(RectOf(*label).ScreenRect());
    const Hand first{bottom, right};
    Hand chosen = first;
    for (const bool readable : {true, false}) {
        bool found = false;
        for (const Hand hand : {first, Hand{!bottom, right}, Hand{bottom, !right}, Hand{!bottom, !right}}) {
            Pose(hand);
            const Rect reach = pointer->Reach();
            const bool onScreen =
                reach.min.x >= 0 && reach.min.y >= 0 && reach.max.x <= screen.x && reach.max.y <= screen.y;
            // The fingertip and the middle of the hand each move along a line as the hand taps.
            const auto [tapped, resting] = pointer->Tips();
            const Vec2 stroke = 0.5f * (resting - tapped);
            const Rect tipPath{glm::min(tapped, resting), glm::max(tapped, resting)};
            const Rect palmPath{glm::min(reach.Center() - stroke, reach.Center() + stroke),
                                glm::max(reach.Center() - stroke, reach.Center() + stroke)};
            const auto meets = [](const Rect& a, const Rect& b) {
                return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
            };
            const bool leavesWords = !readable || std::ranges::none_of(lettering, [&](const Rect& words) {
                return meets(words, tipPath) || meets(words, palmPath);
            });
            if (onScreen && leavesWords &&
                std::ranges::none_of(std::get<1>(wanted), [&](const Rect& bar) { return reach.Overlaps(bar); })) {
                chosen = hand;
                found = true;
                break;
            }
        }
        if (found)
            break;
    }
    Pose(chosen);
    turnedFor = std::move(wanted);

    if (const float turn = AngleOf(chosen.bottom, chosen.right); std::exchange(angle, turn) != turn)
        Log::Info("FTUE Pointer: from bottom: {}, from right: {}, bottom: {}, right: {}", fromBottom, fromRight, bottom,
                  right);
}

void FTUEBlocker::Pose(Hand hand) {
    // The ring pulses on the middle of the control, and the hand comes in along a diagonal until its fingertip, at the
    // end of a tap, touches the control's edge: what the control shows and says stays in sight.
    const Vec2 halfTarget = glm::max(0.5f * hole->SizeDelta() - padding, Vec2(0));
    RectOf(*pointer).SetAnchoredPosition(Vec2(0));
    pointer->SetReach(EdgeAlongDiagonal(halfTarget) - pointer->Depth());
    pointer->SetFlipped(hand.right);
    pointer->SetAngle(AngleOf(hand.bottom, hand.right));
}

} // namespace tolvaris
