#include "game/tutorial/highlight/FTUEBlocker.h"

#include "core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetTweens.h"
#include "game/overlay/AnnouncementView.h"
#include "game/tutorial/highlight/FTUEInfoView.h"
#include "game/tutorial/highlight/FTUEPointer.h"
#include "game/ui/popups/PopupViewBase.h"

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

/// How far past the control's edge the ring may spread, in units, and how far it keeps from the control's words.
constexpr float ringSliver = 8;
/// The least share of its size to which the ring grows, where a control is too small for more: less reads as a dot.
constexpr float leastRing = 0.4f;
/// How far inside the control's edge the fingertip rests between taps, in units.
constexpr float tipInset = 4;

bool Meet(const Rect& a, const Rect& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

/// Whether a four-cornered outline, convex, and a box share any point.
bool Overlap(const std::array<Vec2, 4>& outline, const Rect& box) {
    if (box.IsEmpty())
        return false;
    const std::array<Vec2, 4> corners{box.min, Vec2(box.max.x, box.min.y), box.max, Vec2(box.min.x, box.max.y)};
    // Apart along an axis of the box or along a side's normal of the outline.
    std::array<Vec2, 6> axes{Vec2(1, 0), Vec2(0, 1)};
    for (std::size_t side = 0; side < 4; ++side) {
        const Vec2 along = outline[(side + 1) % 4] - outline[side];
        axes[2 + side] = Vec2(-along.y, along.x);
    }
    for (const Vec2& axis : axes) {
        const auto span = [&](const std::array<Vec2, 4>& points) {
            float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
            for (const Vec2& point : points) {
                low = std::min(low, glm::dot(point, axis));
                high = std::max(high, glm::dot(point, axis));
            }
            return std::pair(low, high);
        };
        const auto [a0, a1] = span(outline);
        const auto [b0, b1] = span(corners);
        if (a1 <= b0 || b1 <= a0)
            return false;
    }
    return true;
}

float DistanceTo(const Rect& rect, Vec2 point) {
    return glm::length(glm::max(glm::max(rect.min - point, point - rect.max), Vec2(0)));
}

/// Sorts the spots by their keys, each worked out once: a key measures the spot against every control around.
template <typename Order>
void SortBy(std::vector<Vec2>& spots, const Order& order) {
    using Keyed = std::pair<decltype(order(Vec2())), Vec2>;
    std::vector<Keyed> keyed;
    keyed.reserve(spots.size());
    for (const Vec2& spot : spots)
        keyed.emplace_back(order(spot), spot);
    std::ranges::sort(keyed, {}, &Keyed::first);
    std::ranges::transform(keyed, spots.begin(), &Keyed::second);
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

float FTUEBlocker::EdgeFrom(Vec2 from, Vec2 way, Vec2 half) const {
    // The distance to the edge of a box with rounded corners, negative within: what the control draws.
    const float corner = CornerOf(half);
    const auto outside = [&](Vec2 point) {
        const Vec2 beyond = glm::abs(point) - (half - corner);
        return glm::length(glm::max(beyond, Vec2(0))) + std::min(std::max(beyond.x, beyond.y), 0.0f) - corner;
    };
    if (outside(from) >= 0)
        return 0;
    float inside = 0, out = 2 * (half.x + half.y + glm::length(from)) + 1;
    for (int step = 0; step < 24; ++step) {
        const float mid = 0.5f * (inside + out);
        (outside(from + mid * way) < 0 ? inside : out) = mid;
    }
    return 0.5f * (inside + out);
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

std::vector<Rect> FTUEBlocker::OtherControls(const Rect& aim) {
    std::vector<Rect> found;
    const bool hasTarget = target && !target->IsDestroyed();
    // Behind the popup that holds the target nothing takes a tap, and the popup's shade dims it already.
    const PopupViewBase* const popup = hasTarget ? target->Object().GetComponentInParent<PopupViewBase>() : nullptr;
    for (const VisibleWidget& widget : Scenes().System<UiSystem>().VisibleWidgets())
        if (const SceneObject& object = widget.rect.Object();
            object.GetComponent<Control>() && !widget.screenRect.IsEmpty() && !object.IsWithin(Object()) &&
            (!popup || object.IsWithin(popup->Object())) && !object.GetComponentInParent<FTUEInfoView>() &&
            !(hasTarget && object.IsWithin(target->Object())) && !(widget.screenRect.Intersection(aim) == aim))
            found.push_back(widget.screenRect);
    return found;
}

std::vector<Rect> FTUEBlocker::OtherIcons() {
    std::vector<Rect> found;
    const bool hasTarget = target && !target->IsDestroyed();
    const PopupViewBase* const popup = hasTarget ? target->Object().GetComponentInParent<PopupViewBase>() : nullptr;
    for (const VisibleWidget& widget : Scenes().System<UiSystem>().VisibleWidgets())
        if (const SceneObject& object = widget.rect.Object(); !widget.screenRect.IsEmpty())
            if (const Image* const icon = object.GetComponent<Image>();
                icon && icon->GetSprite() && icon->Alpha() > 0 && !object.IsWithin(Object()) &&
                (!popup || object.IsWithin(popup->Object())) && !object.GetComponentInParent<FTUEInfoView>() &&
                !object.GetComponentInParent<AnnouncementView>() && !(hasTarget && object.IsWithin(target->Object())))
                found.push_back(widget.screenRect);
    return found;
}

FTUEBlocker::Spots FTUEBlocker::RingSpots(const Rect& aim, const std::vector<Rect>& lettering,
                                          const std::vector<Rect>& within, const std::vector<Rect>& beside, Vec2 mark,
                                          bool icon) const {
    const float clearance = pointer->RingRadius(0.5f), grown = pointer->RingRadius(1);
    const auto nearest = [&](const std::vector<Rect>& rects, Vec2 spot) {
        float distance = std::numeric_limits<float>::max();
        for (const Rect& rect : rects)
            distance = std::min(distance, DistanceTo(rect, aim.Center() + spot));
        return distance;
    };
    const auto reaches = [&](Vec2 spot) { return std::min(nearest(within, spot), nearest(beside, spot)) < grown; };
    const auto spread = [&](std::vector<Vec2>& from, const auto& order) {
        SortBy(from, order);
        std::vector<Vec2> spots;
        for (const Vec2& spot : from)
            if (spots.size() < 6 &&
                std::ranges::none_of(spots, [&](Vec2 taken) { return glm::distance(taken, spot) < clearance; }))
                spots.push_back(spot);
        return spots;
    };
    constexpr int steps = 18;
    // How far the ring may grow at a spot, in units, and whether it then keeps off the control's words: to the
    // control's edge but for a sliver, and short of its words, where that leaves it no smaller than the least ring;
    // else to the edge, across the words, but never smaller than the least ring.
    const float least = leastRing * grown;
    const auto growsTo = [&](Vec2 spot) {
        const Vec2 toEdges = 0.5f * aim.Size() - glm::abs(spot);
        const float onControl = std::min({toEdges.x, toEdges.y, grown}) + ringSliver;
        if (const float offWords = std::min({onControl, nearest(lettering, spot) - ringSliver, grown});
            offWords >= least)
            return std::pair(offWords, true);
        return std::pair(std::clamp(onControl, least, grown), false);
    };
    const auto shareAt = [&](Vec2 spot) { return grown > 0 ? growsTo(spot).first / grown : 1.0f; };
    // On a control lower or narrower than the ring it pulses by what marks the control, its icon or else its words,
    // such as the pin on Locate or the word on Equip: around the icon, or beside the words, so that it crosses no
    // letter as it spreads; and it grows no farther than the control, but for a sliver. The fingertip, which comes
    // onto the control, then lies within it, and the two mark one spot. It reaches no control within or beside it,
    // such as Sell beside Equip, where it has room to.
    const bool large = std::min(aim.Width(), aim.Height()) >= 2 * pointer->RingRadius(0.8f);
    if (!large || lettering.empty()) {
        const Vec2 room = glm::max(0.5f * aim.Size() - least + ringSliver, Vec2(0));
        std::vector<Vec2> spots{glm::clamp(mark, -room, room)};
        for (int column = -steps; column <= steps; ++column)
            for (int row = -steps; row <= steps; ++row)
                spots.push_back(room * Vec2(column, row) / static_cast<float>(steps));
        // Off the controls, off the words, then with the ring's rim as near the words as it can be, or an icon well
        // within it, the ring as large as it may grow there, and as far from the controls beside as it can be, such as
        // on the side of Equip away from Sell.
        const float hold = icon ? 0.5f : 1.0f;
        const auto order = [&](Vec2 spot) {
            const auto [reach, offWords] = growsTo(spot);
            return std::tuple(
                nearest(within, spot) < clearance, nearest(beside, spot) < reach, !offWords,
                nearest(within, spot) < reach, std::round((glm::distance(spot, mark) - hold * reach) / ringSliver),
                std::round(-reach / ringSliver), std::round(-nearest(beside, spot) / ringSliver), spot.x, spot.y);
        };
        SortBy(spots, order);
        // Beside the best, the hand may move it a little, no farther than keeps the mark well within it, where that
        // lets the hand in more easily.
        const Vec2 best = spots.front();
        const auto kind = [&](Vec2 spot) {
            const auto [onWithin, reachesBeside, onWords, reachesWithin, away, larger, apart, x, y] = order(spot);
            return std::tuple(onWithin, reachesBeside, onWords, reachesWithin);
        };
        std::vector<Vec2> near{best};
        for (const Vec2& spot : spots)
            if (near.size() < 6 && glm::distance(spot, best) <= 0.25f * clearance &&
                std::ranges::none_of(near, [&](Vec2 taken) { return glm::distance(taken, spot) < 0.2f * clearance; }) &&
                kind(spot) == kind(best))
                near.push_back(spot);
        // Then, should the hand find no way in there that hides nothing, others across the control, each half a
        // ring's width from the rest.
        std::vector<Vec2> wider;
        for (int column = -steps; column <= steps; ++column)
            for (int row = -steps; row <= steps; ++row)
                wider.push_back(0.45f / steps * Vec2(column, row) * aim.Size());
        SortBy(wider, order);
        std::vector<Vec2> found = near;
        for (const Vec2& spot : wider)
            if (found.size() < near.size() + 30 &&
                std::ranges::none_of(found, [&](Vec2 taken) { return glm::distance(taken, spot) < 0.5f * clearance; }))
                found.push_back(spot);
        std::vector<float> shares;
        for (const Vec2& spot : found)
            shares.push_back(shareAt(spot));
        return {found, near.size(), shares};
    }
    // On a control that holds the ring grown most of the way, such as a quest's entry, a spot by its middle may lie
    // on nothing that it says, and the rim by the locate pin or off its side marks the pin or nothing. There it
    // pulses on what the control says, as near the middle of its words as keeps it off the controls within and
    // beside, and else as near the control's middle as keeps off its words.
    std::vector<Vec2> clear, onWords;
    for (int column = -steps; column <= steps; ++column)
        for (int row = -steps; row <= steps; ++row) {
            const Vec2 spot = 0.45f / steps * Vec2(column, row) * aim.Size();
            if (reaches(spot))
                continue;
            if (std::min(nearest(lettering, spot), nearest(within, spot)) >= clearance)
                clear.push_back(spot);
            else if (nearest(within, spot) >= clearance)
                onWords.push_back(spot);
        }
    Rect words = lettering.front();
    for (const Rect& word : lettering)
        words = {glm::min(words.min, word.min), glm::max(words.max, word.max)};
    const Vec2 middle = words.Center() - aim.Center();
    std::vector<Vec2> spots =
        spread(onWords, [&](Vec2 spot) { return std::tuple(glm::distance(spot, middle), spot.x, spot.y); });
    if (spots.empty())
        spots = spread(clear, [&](Vec2 spot) { return std::tuple(glm::length(spot), spot.x, spot.y); });
    if (spots.empty())
        spots.emplace_back(0);
    std::vector<float> shares;
    for (const Vec2& spot : spots) {
        const Vec2 toEdges = 0.5f * aim.Size() - glm::abs(spot);
        shares.push_back(grown > 0 ? std::clamp(std::min(toEdges.x, toEdges.y) + ringSliver, least, grown) / grown
                                   : 1.0f);
    }
    return {spots, spots.size(), shares};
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
    const Rect aim = hasTarget ? target->ScreenRect() : hole->ScreenRect();
    auto wanted = std::tuple(hole->ScreenRect(), std::move(keepOff), words, std::move(neighbours), OtherControls(aim),
                             OtherIcons(), pointer->Object().LocalScale().x);
    if (turnedFor == wanted)
        return;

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
    // The ring pulses on what marks the control, its icon or its words, or on a large one on what it says.
    std::vector<Rect> ownWords;
    for (const Rect& word : lettering)
        ownWords.push_back(LocalOf(word));
    // Nor does it pulse on a smaller control within this one that takes taps of its own, such as the locate pin of a
    // quest's entry: a tap on the ring would do what that control does.
    const auto area = [](const Rect& rect) { return rect.IsEmpty() ? 0.0f : rect.Width() * rect.Height(); };
    std::vector<Rect> inner, within, beside;
    if (hasTarget)
        for (const VisibleWidget& widget : Scenes().System<UiSystem>().VisibleWidgets())
            if (const SceneObject& object = widget.rect.Object();
                object.IsWithin(target->Object()) && object.GetComponent<Control>() &&
                area(widget.screenRect.Intersection(aim)) < area(aim) / 2) {
                inner.push_back(widget.screenRect);
                within.push_back(LocalOf(widget.screenRect));
            }
    const std::vector<Rect>& others = std::get<3>(wanted);
    const std::vector<Rect>& controls = std::get<4>(wanted);
    for (const Rect& control : controls)
        beside.push_back(LocalOf(control));
    // What marks the control: the icon nearest its middle, such as the pin on Locate or the item in a bag's cell, and
    // not a badge at its corner or the picture of a smaller control within; else the middle of its words; else its
    // own.
    Vec2 mark = aim.Center();
    std::optional<float> markDistance;
    if (hasTarget)
        for (const VisibleWidget& widget : Scenes().System<UiSystem>().VisibleWidgets())
            if (const SceneObject& object = widget.rect.Object();
                object.IsWithin(target->Object()) && &object != &target->Object() && !widget.screenRect.IsEmpty() &&
                area(widget.screenRect.Intersection(aim)) < area(aim) / 2 &&
                std::ranges::none_of(inner, [&](const Rect& pin) { return pin.Contains(widget.screenRect.Center()); }))
                if (const Image* const icon = object.GetComponent<Image>();
                    icon && icon->GetSprite() && icon->Alpha() > 0)
                    if (const float distance = glm::distance(widget.screenRect.Center(), aim.Center());
                        !markDistance || distance < *markDistance) {
                        markDistance = distance;
                        mark = widget.screenRect.Center();
                    }
    if (!markDistance && !lettering.empty()) {
        Rect said = lettering.front();
        for (const Rect& word : lettering)
            said = {glm::min(said.min, word.min), glm::max(said.max, word.max)};
        mark = said.Center();
    }
    const auto [spots, near, shares] =
        RingSpots(LocalOf(aim), ownWords, within, beside, LocalOf({mark, mark}).Center() - LocalOf(aim).Center(),
                  markDistance.has_value());
    const std::vector<Rect>& icons = std::get<5>(wanted);
    const Rect local = LocalOf(aim);
    const float grownPixels = pointer->RingRadius(1) * (local.Width() > 0 ? aim.Width() / local.Width() : 1.0f);
    const bool holdsRing =
        std::min(local.Width(), local.Height()) >= 2 * pointer->RingRadius(0.8f) && !ownWords.empty();
    const auto hides = [](const std::vector<std::array<Vec2, 4>>& outline, const std::vector<Rect>& rects) {
        return std::ranges::any_of(outline, [&](const std::array<Vec2, 4>& part) {
            return std::ranges::any_of(rects, [&](const Rect& rect) { return Overlap(part, rect); });
        });
    };
    // Each pass asks less of the hand than the one before: to lie over no other control and over no word or icon at
    // all, such as the picture on a stat's tile beside the control; then the same but for the icons; then over no
    // word; then, as the box it taps through goes, to point at the control alone and leave every word readable, to
    // point at the control alone and leave its own words, only to leave its own words, and last only to stay on the
    // screen and off the bars.
    const auto fits = [&](int stage) {
        const bool keepsOffIcons = stage == 0;
        const int pass = keepsOffIcons ? 0 : stage - 1;
        const Rect reach = pointer->Reach();
        if (reach.min.x < 0 || reach.min.y < 0 || reach.max.x > screen.x || reach.max.y > screen.y ||
            std::ranges::any_of(std::get<1>(wanted), [&](const Rect& bar) { return reach.Overlaps(bar); }))
            return false;
        if (pass >= 5)
            return true;
        // The fingertip and the middle of the hand each move along a line as the hand taps; the finger lies between.
        const auto [tapped, resting] = pointer->Tips();
        const Vec2 ring(pointer->Object().TransformPoint(Vec3(0)));
        // Where it hides nothing, at the end of a tap the fingertip lies within the ring, grown whole, so that the two
        // mark one spot; on a control that holds the ring, such as a quest's entry, the hand comes in across the side
        // nearest the ring.
        const float side = std::min({ring.x - aim.min.x, aim.max.x - ring.x, ring.y - aim.min.y, aim.max.y - ring.y});
        const float ringPixels = grownPixels * pointer->PulseBound();
        if (pass == 0 && (holdsRing ? glm::distance(tapped, ring) > ringPixels + std::max(side, 0.0f)
                                    : std::max(glm::distance(tapped, ring), glm::distance(resting, ring)) > ringPixels))
            return false;
        const auto pointsElsewhere = [&] {
            // Nowhere along its stroke does the fingertip come nearer to another control than to this one, nor nearer
            // to a smaller one within it, such as a quest's locate pin, than to the ring.
            for (const float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                const Vec2 tip = glm::mix(tapped, resting, t);
                const float toAim = DistanceTo(aim, tip), toRing = glm::distance(ring, tip);
                if (std::ranges::any_of(others, [&](const Rect& other) { return DistanceTo(other, tip) <= toAim; }) ||
                    std::ranges::any_of(inner, [&](const Rect& pin) { return DistanceTo(pin, tip) <= toRing; }))
                    return true;
            }
            return false;
        };
        if (pass < 2) {
            const std::vector<std::array<Vec2, 4>> outline = pointer->Silhouette();
            return !hides(outline, lettering) && !hides(outline, words) && (pass == 1 || !hides(outline, controls)) &&
                   !(keepsOffIcons && hides(outline, icons)) && !pointsElsewhere();
        }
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
        if (pass >= 4)
            return true;
        if (pointsElsewhere())
            return false;
        return pass >= 3 || !covers(words);
    };
    // Where the hand cannot pass between the controls around, it lies on as little of them as it can.
    const auto onControls = [&] {
        int covered = 0;
        for (const std::array<Vec2, 4>& part : pointer->Silhouette())
            for (float u = 0.1f; u < 1; u += 0.2f)
                for (float v = 0.1f; v < 1; v += 0.2f) {
                    const Vec2 at = glm::mix(glm::mix(part[0], part[1], u), glm::mix(part[3], part[2], u), v);
                    covered += std::ranges::any_of(controls, [&](const Rect& rect) { return rect.Contains(at); });
                }
        return covered;
    };
    Hand chosen = hands.front();
    chosen.at = spots.front();
    chosen.pulse = shares.front();
    // The spots nearest what marks the control first, as long as the hand finds a way in there that hides nothing;
    // then the others, such as one by the stat's tile whose picture a hand from the best would cover; then the same
    // for a hand that lies on no more than an icon; then all of them, for a hand that asks less.
    const auto ends = {std::tuple(std::size_t{0}, near, 0, 0), std::tuple(near, spots.size(), 0, 0),
                       std::tuple(std::size_t{0}, near, 1, 1), std::tuple(near, spots.size(), 1, 1),
                       std::tuple(std::size_t{0}, spots.size(), 0, 6)};
    [&] {
        for (const auto& [first, last, firstStage, lastStage] : ends)
            for (int stage = firstStage; stage <= lastStage; ++stage) {
                std::optional<int> least;
                for (std::size_t spot = first; spot < last; ++spot)
                    for (const float size : {1.0f, smallerHand})
                        for (Hand hand : hands) {
                            hand.size = size;
                            hand.at = spots[spot];
                            hand.pulse = shares[spot];
                            Pose(hand);
                            if (!fits(stage))
                                continue;
                            if (stage != 2)
                                return void(chosen = hand);
                            if (const int covered = onControls(); !least || covered < *least) {
                                least = covered;
                                chosen = hand;
                            }
                        }
                if (least)
                    return;
            }
    }();
    Pose(chosen);
    turnedFor = std::move(wanted);

    if (std::exchange(angle, chosen.angle) != chosen.angle)
        Log::Info("FTUE Pointer: from bottom: {}, from right: {}, bottom: {}, right: {}", fromBottom, fromRight, bottom,
                  right);
}

void FTUEBlocker::Pose(Hand hand) {
    // The ring pulses on the control, and the hand comes in along a diagonal or straight from a side until its
    // fingertip, at rest between taps, lies just within the control's edge: wherever the tap is caught, the finger
    // touches the control, and what the control shows and says stays in sight.
    const Vec2 halfTarget = glm::max(0.5f * hole->SizeDelta() - padding, Vec2(0));
    RectOf(*pointer).SetAnchoredPosition(hand.at);
    pointer->BoundPulse(hand.pulse);
    pointer->SetSize(hand.size);
    pointer->SetFlipped(hand.flipped);
    pointer->SetAngle(hand.angle);
    // The arm reaches out from the ring below it, as the pointer turns.
    const Vec2 way = glm::normalize(Vec2(pointer->Object().LocalRotation() * Vec3(0, -1, 0)));
    const float edge = EdgeFrom(hand.at, way, halfTarget);
    pointer->SetReach(edge - std::min(tipInset, 0.5f * edge) - pointer->RestDepth());
}

} // namespace tolvaris
