#include "game/tutorial/highlight/FTUEBlocker.h"

#include "core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetTweens.h"
#include "game/overlay/AnnouncementView.h"
#include "game/tutorial/highlight/FTUEInfoView.h"
#include "game/tutorial/highlight/FTUEPointer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tolvaris {
namespace {

/// Degrees clockwise, for a hand that comes from below a target on its right, unless it comes from above or the left.
float AngleOf(bool fromAbove, bool fromLeft) {
    return fromLeft ? (fromAbove ? 135.0f : 45.0f) : (fromAbove ? 225.0f : 315.0f);
}

/// Of the hand, where a whole one would not fit.
constexpr float smallerHand = 0.8f;

bool Meet(const Rect& a, const Rect& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

float DistanceTo(const Rect& rect, Vec2 point) {
    return glm::length(glm::max(glm::max(rect.min - point, point - rect.max), Vec2(0)));
}

} // namespace

float FTUEBlocker::CornerOf(Vec2 half) const {
    // Rounded corners are drawn in the control's own units, which may be scaled against the blocker's.
    float corner = 0;
    if (target && !target->IsDestroyed())
        if (const Image* const body = target->Object().GetComponent<Image>(); body && body->IsSolid()) {
            const Vec2 own = target->GetRect().Size();
            corner = own.x > 0 ? body->Radius() * 2 * half.x / own.x : 0;
        }
    return std::min(corner, std::min(half.x, half.y));
}

float FTUEBlocker::EdgeAlongDiagonal(Vec2 half) const {
    const float shorter = std::min(half.x, half.y);
    const float corner = CornerOf(half);
    // Where the diagonal meets a straight side, unless that point lies in the rounding of a corner.
    if (corner <= std::abs(half.x - half.y))
        return shorter * std::numbers::sqrt2_v<float>;
    const float a = half.x - corner, b = half.y - corner;
    const float along =
        0.5f * (a + b + std::sqrt(std::max((a + b) * (a + b) - 2 * (a * a + b * b - corner * corner), 0.0f)));
    return along * std::numbers::sqrt2_v<float>;
}

void FTUEBlocker::Show(RectTransform& control, float margin, Surroundings surroundings) {
    target = &control;
    around = std::move(surroundings);
    padding = margin;
    outlineImage->SetActive(false);
    for (const Ref<Image>& wall : walls)
        RectOf(*wall).SetTouchPadding(Insets::All(-padding));
    // Only what is switched on is laid out, and can measure.
    SetActive(true);
    const Rect rect = GetRectFromRectTransform(control);
    // Around a round button the window is round too, as a spotlight: a square would light the ground at its corners.
    const Vec2 half = 0.5f * rect.Size();
    const bool round = !around.inSight && half.x > 0 && half.y > 0 && CornerOf(half) >= std::min(half.x, half.y) - 0.5f;
    if (corners && roundCorners) {
        corners->SetActive(!round);
        roundCorners->SetActive(round);
    }
    Show(rect);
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
    around = {};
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
    around = {};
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
    if (around.inSight)
        for (const Rect& pixels : around.inSight())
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
    // Nor does its margin take in part of a word beside the control, such as the end of the line before a button: it
    // stops short of the word.
    if (!around.inSight)
        for (const Rect& pixels : Lettering().second) {
            const Rect word = LocalOf(pixels);
            if (!shown.Overlaps(word) || shown.Intersection(word) == word)
                continue;
            if (word.max.y <= rect.min.y)
                shown.min.y = std::max(shown.min.y, word.max.y);
            else if (word.min.y >= rect.max.y)
                shown.max.y = std::min(shown.max.y, word.min.y);
            else if (word.max.x <= rect.min.x)
                shown.min.x = std::max(shown.min.x, word.max.x);
            else if (word.min.x >= rect.max.x)
                shown.max.x = std::min(shown.max.x, word.min.x);
        }
    window->SetAnchoredPosition(shown.Center());
    window->SetSizeDelta(shown.Size());
}

std::pair<std::vector<Rect>, std::vector<Rect>> FTUEBlocker::Lettering() {
    std::pair<std::vector<Rect>, std::vector<Rect>> found;
    const bool hasTarget = target && !target->IsDestroyed();
    for (const VisibleWidget& widget : Scenes().System<UiSystem>().VisibleWidgets())
        if (const Label* const label = widget.rect.Object().GetComponent<Label>();
            label && !label->ShownText().empty() && !widget.screenRect.IsEmpty() &&
            !widget.rect.Object().IsWithin(Object()) && !widget.rect.Object().GetComponentInParent<FTUEInfoView>() &&
            !widget.rect.Object().GetComponentInParent<AnnouncementView>())
            (hasTarget && widget.rect.Object().IsWithin(target->Object()) ? found.first : found.second)
                .push_back(widget.screenRect);
    return found;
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
    std::vector<Rect> keepOff = around.handKeepsOff ? around.handKeepsOff() : std::vector<Rect>{};
    std::erase_if(keepOff, [&](const Rect& bar) { return bar.IsEmpty() || bar.Contains(center); });
    // What the control says, such as a name below it, and what the screen around it says, such as a heading or the
    // label of a button beside it.
    const bool hasTarget = target && !target->IsDestroyed();
    auto [lettering, words] = Lettering();
    if (around.words)
        std::ranges::copy(around.words(), std::back_inserter(words));
    std::vector<Rect> neighbours = around.neighbours ? around.neighbours() : std::vector<Rect>{};
    auto wanted = std::tuple(hole->ScreenRect(), std::move(keepOff), words, std::move(neighbours),
                             pointer->Object().LocalScale().x);
    if (turnedFor == wanted)
        return;
    const Rect aim = hasTarget ? target->ScreenRect() : hole->ScreenRect();

    // The corners first, the one away from the screen's edges before the others, then straight from a side.
    std::vector<Hand> hands;
    for (const auto& [above, left] :
         {std::pair(bottom, right), std::pair(!bottom, right), std::pair(bottom, !right), std::pair(!bottom, !right)})
        hands.push_back({AngleOf(above, left), left});
    for (const auto& [turn, mirrored] :
         {std::pair(right ? 90.0f : 270.0f, right), std::pair(bottom ? 180.0f : 0.0f, false),
          std::pair(right ? 270.0f : 90.0f, !right), std::pair(bottom ? 0.0f : 180.0f, false)})
        hands.push_back({turn, mirrored});
    // Then aslant between the two, each corner's in turn.
    for (std::size_t corner = 0; corner < 4; ++corner)
        for (const float aside : {-22.5f, 22.5f}) {
            const float turn = std::fmod(hands[corner].angle + aside + 360.0f, 360.0f);
            hands.push_back({turn, turn > 0 && turn < 180});
        }
    const std::vector<Rect>& others = std::get<3>(wanted);
    // Each pass asks less of the hand than the one before: to point at the control alone and leave every word readable,
    // then to point at the control alone and leave its own words, then only to leave its own words, and last only to
    // stay on the screen and off the bars.
    const auto fits = [&](int pass) {
        const Rect reach = pointer->Reach();
        if (reach.min.x < 0 || reach.min.y < 0 || reach.max.x > screen.x || reach.max.y > screen.y ||
            std::ranges::any_of(std::get<1>(wanted), [&](const Rect& bar) { return reach.Overlaps(bar); }))
            return false;
        if (pass >= 3)
            return true;
        // The fingertip and the middle of the hand each move along a line as the hand taps; the finger lies between.
        const auto [tapped, resting] = pointer->Tips();
        const Vec2 stroke = 0.5f * (resting - tapped);
        const Vec2 palm = reach.Center() - stroke;
        std::vector<Rect> paths;
        for (const float t : {0.0f, 0.5f, 1.0f}) {
            const Vec2 from = glm::mix(tapped, palm, t), to = from + 2.0f * stroke;
            paths.push_back({glm::min(from, to), glm::max(from, to)});
        }
        const auto covers = [&](const std::vector<Rect>& texts) {
            return std::ranges::any_of(texts, [&](const Rect& text) {
                return std::ranges::any_of(paths, [&](const Rect& path) { return Meet(text, path); });
            });
        };
        if (covers(lettering))
            return false;
        if (pass >= 2)
            return true;
        // Nowhere along its stroke does the fingertip come nearer to another control than to this one.
        for (const float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            const Vec2 tip = glm::mix(tapped, resting, t);
            const float toAim = DistanceTo(aim, tip);
            if (std::ranges::any_of(others, [&](const Rect& other) { return DistanceTo(other, tip) <= toAim; }))
                return false;
        }
        return pass >= 1 || !covers(std::get<2>(wanted));
    };
    Hand chosen = hands.front();
    [&] {
        for (int pass = 0; pass < 4; ++pass)
            for (const float size : {1.0f, smallerHand})
                for (Hand hand : hands) {
                    hand.size = size;
                    Pose(hand);
                    if (fits(pass)) {
                        chosen = hand;
                        return;
                    }
                }
    }();
    Pose(chosen);
    turnedFor = std::move(wanted);

    if (std::exchange(angle, chosen.angle) != chosen.angle)
        Log::Info("FTUE Pointer: from bottom: {}, from right: {}, bottom: {}, right: {}", fromBottom, fromRight, bottom,
                  right);
}

void FTUEBlocker::Pose(Hand hand) {
    // The ring pulses on the middle of the control, and the hand comes in along a diagonal or straight from a side
    // until its fingertip, at the end of a tap, touches the control's edge: what the control shows and says stays in
    // sight.
    const Vec2 halfTarget = glm::max(0.5f * hole->SizeDelta() - padding, Vec2(0));
    // Along a diagonal the edge may be rounded; elsewhere it is met on a straight side.
    const float turn = glm::radians(hand.angle);
    const float across = std::abs(std::sin(turn)), along = std::abs(std::cos(turn));
    const float edge = std::fmod(hand.angle, 90.0f) == 45.0f
                           ? EdgeAlongDiagonal(halfTarget)
                           : std::min(across > 1e-3f ? halfTarget.x / across : std::numeric_limits<float>::max(),
                                      along > 1e-3f ? halfTarget.y / along : std::numeric_limits<float>::max());
    RectOf(*pointer).SetAnchoredPosition(Vec2(0));
    pointer->SetSize(hand.size);
    pointer->SetReach(edge - pointer->Depth());
    pointer->SetFlipped(hand.flipped);
    pointer->SetAngle(hand.angle);
}

} // namespace tolvaris
