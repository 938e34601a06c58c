#include "game/tutorial/highlight/FTUEBlocker.h"

#include "core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Rects.h"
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
#include "game/ui/widgets/PipBadgeView.h"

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
/// How far the fingertip keeps from the words of a control without an icon, in units, where the control has no room
/// for the least ring beside them.
constexpr float wordGap = 6;
/// The least share of its size to which the ring grows, where a control is too small for more: less reads as a dot.
constexpr float leastRing = 0.4f;
/// How far outside the icon that the ring marks the fingertip touches, in units: the drawn tip is rounded, and a hair
/// of room keeps it off the icon's edge.
constexpr float tipClearance = 6;
/// Of the way from the icon's middle to its edge, where the fingertip touches on its rim.
constexpr float rimShare = 0.6f;

/// How far from the middle of a box of this half size its edge lies, along the way a hand turned by this many degrees
/// comes from.
float ToEdge(Vec2 half, float angle) {
    const float turn = angle * std::numbers::pi_v<float> / 180;
    const Vec2 way = glm::abs(Vec2(std::sin(turn), std::cos(turn)));
    constexpr float aslant = 1e-4f;
    return std::min(way.x > aslant ? half.x / way.x : std::numeric_limits<float>::max(),
                    way.y > aslant ? half.y / way.y : std::numeric_limits<float>::max());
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
    // Where the hand comes to rest, at its full size, also while it grows in or before its first frame: what keeps
    // clear of it stays put as it grows.
    if (!turnedFor)
        UpdateHandOrientation();
    const Vec3 growing = pointer->Object().LocalScale();
    pointer->Object().SetLocalScale(1);
    const Rect reach = pointer->Sweep();
    pointer->Object().SetLocalScale(growing);
    return reach;
}

void FTUEBlocker::OnLateUpdate() {
    if (target && !target->IsDestroyed() && target->Object().IsActiveInHierarchy())
        PlaceHole(GetRectFromRectTransform(*target));
    UpdateHandOrientation();
    const auto [fromBottom, fromRight, bottom, right] = Sides();
    Log::Info("FTUE Pointer: from bottom: {}, from right: {}, bottom: {}, right: {}", fromBottom, fromRight, bottom,
              right);
}

FTUEBlocker::HandSides FTUEBlocker::Sides() {
    const Vec2 center = hole->ScreenRect().Center();
    const float fromBottom = center.y;
    const float fromRight = GetPlatform().ScreenSize().x - center.x;
    return {fromBottom, fromRight, fromBottom < pointerMarginToSide, fromRight < pointerMarginToSide};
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
        if (Label* const label = widget.rect.Object().GetComponent<Label>();
            label && !label->ShownText().empty() && !widget.screenRect.IsEmpty() &&
            !widget.rect.Object().IsWithin(Object()) && !widget.rect.Object().GetComponentInParent<FTUEInfoView>() &&
            !widget.rect.Object().GetComponentInParent<AnnouncementView>()) {
            if (!hasTarget || !widget.rect.Object().IsWithin(target->Object()))
                found.second.push_back(widget.screenRect);
            else if (const Rect letters = label->ScreenTextArea().Intersection(widget.screenRect); !letters.IsEmpty())
                found.first.push_back(letters);
        }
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

std::vector<Rect> FTUEBlocker::OtherIcons(const Rect& aim) {
    std::vector<Rect> found;
    const bool hasTarget = target && !target->IsDestroyed();
    const auto area = [](const Rect& rect) { return rect.IsEmpty() ? 0.0f : rect.Width() * rect.Height(); };
    const PopupViewBase* const popup = hasTarget ? target->Object().GetComponentInParent<PopupViewBase>() : nullptr;
    for (const VisibleWidget& widget : Scenes().System<UiSystem>().VisibleWidgets())
        if (const SceneObject& object = widget.rect.Object(); !widget.screenRect.IsEmpty())
            if (const Image* const icon = object.GetComponent<Image>();
                icon && icon->GetSprite() && icon->Alpha() > 0 && !object.IsWithin(Object()) &&
                (!popup || object.IsWithin(popup->Object())) && !object.GetComponentInParent<FTUEInfoView>() &&
                !object.GetComponentInParent<AnnouncementView>() &&
                // Of the control's own pictures, its face does not count, but its badges and marks do.
                !(hasTarget &&
                  (&object == &target->Object() ||
                   (object.IsWithin(target->Object()) && area(widget.screenRect.Intersection(aim)) >= area(aim) / 2))))
                found.push_back(widget.screenRect);
    return found;
}

float FTUEBlocker::BadgeMargin() const {
    return 12 * RectOf(*this).ScreenRect().Width() / std::max(RectOf(*this).GetRect().Width(), 1.0f);
}

std::vector<Rect> FTUEBlocker::Badges() {
    std::vector<Rect> found;
    const PopupViewBase* const popup =
        target && !target->IsDestroyed() ? target->Object().GetComponentInParent<PopupViewBase>() : nullptr;
    // Where a badge stands rather than where its dot is as it shakes, wide enough for the shake and its rim: the hand
    // then stays put while it shakes.
    const float margin = BadgeMargin();
    for (const VisibleWidget& widget : Scenes().System<UiSystem>().VisibleWidgets())
        if (const SceneObject& object = widget.rect.Object(); !widget.screenRect.IsEmpty())
            if (const Image* const dot = object.GetComponent<Image>(); dot && dot->Alpha() > 0)
                if (PipBadgeView* const badge = object.GetComponentInParent<PipBadgeView>();
                    badge && (!popup || object.IsWithin(popup->Object()))) {
                    const Rect place = RectOf(*badge).ScreenRect();
                    found.push_back({place.min - margin, place.max + margin});
                }
    return found;
}

std::optional<Rect> FTUEBlocker::MarkOf(const Rect& aim, const std::vector<Rect>& inner) {
    // The icon nearest the control's middle, such as the pin on Locate or the item in a bag's cell; not a picture as
    // large as the control, which is its face, nor one within a smaller control that takes taps of its own, nor one
    // off towards its edge, such as a badge at a corner or the mark before a line of a quest's entry.
    const auto area = [](const Rect& rect) { return rect.IsEmpty() ? 0.0f : rect.Width() * rect.Height(); };
    const Rect middle{aim.min + 0.2f * aim.Size(), aim.max - 0.2f * aim.Size()};
    std::optional<Rect> found;
    for (const VisibleWidget& widget : Scenes().System<UiSystem>().VisibleWidgets())
        if (const SceneObject& object = widget.rect.Object();
            object.IsWithin(target->Object()) && &object != &target->Object() && !widget.screenRect.IsEmpty() &&
            middle.Contains(widget.screenRect.Center()) && area(widget.screenRect.Intersection(aim)) < area(aim) / 2 &&
            std::ranges::none_of(inner, [&](const Rect& pin) { return pin.Contains(widget.screenRect.Center()); }))
            if (const Image* const icon = object.GetComponent<Image>(); icon && icon->GetSprite() && icon->Alpha() > 0)
                if (!found || glm::distance(widget.screenRect.Center(), aim.Center()) <
                                  glm::distance(found->Center(), aim.Center()))
                    found = widget.screenRect;
    return found;
}

std::vector<Vec2> FTUEBlocker::OffWords(const Rect& aim, const std::vector<Rect>& words, const std::vector<Rect>& inner,
                                        float scale) const {
    // A fingertip on the middle of a word would hide it: where the control's words cover its middle, such as the word
    // on Equip, the spots nearest the middle far enough off them and off the controls within for a ring that reads as
    // one, such as on the button's middle line past the word's end; or, on a button too small for that, a little way
    // off them. A few apart, so that the hand may find a way in at one of them.
    const float roomy = (ringSliver + leastRing * pointer->RingRadius(1)) * scale;
    std::vector<Vec2> found;
    for (const float gap : {roomy, wordGap * scale}) {
        const auto clear = [&](Vec2 at) {
            const Vec2 toEdges = 0.5f * aim.Size() - glm::abs(at - aim.Center());
            return (gap < roomy ||
                    std::min(toEdges.x, toEdges.y) >= (leastRing * pointer->RingRadius(1) - ringSliver) * scale) &&
                   std::ranges::all_of(words, [&](const Rect& word) { return DistanceTo(word, at) >= gap; }) &&
                   std::ranges::all_of(inner, [&](const Rect& pin) { return DistanceTo(pin, at) >= gap; });
        };
        if (clear(aim.Center()))
            return {aim.Center()};
        constexpr int steps = 24;
        for (int column = -steps; column <= steps; ++column)
            for (int row = -steps; row <= steps; ++row)
                if (const Vec2 at = aim.Center() + 0.4f / steps * Vec2(column, row) * aim.Size(); clear(at))
                    found.push_back(at);
        if (!found.empty())
            break;
    }
    const float gap = wordGap * scale;
    // Beside the words rather than below them: the ring then stays whole on a button no higher than a line or two.
    std::ranges::sort(found, {}, [&](Vec2 at) {
        const Vec2 off = glm::abs(at - aim.Center());
        return std::tuple(off.x + 3 * off.y, at.x, at.y);
    });
    std::vector<Vec2> spots;
    for (const Vec2& at : found)
        if (spots.size() < 16 &&
            std::ranges::none_of(spots, [&](Vec2 taken) { return glm::distance(taken, at) < 4 * gap; }))
            spots.push_back(at);
    if (spots.empty())
        spots.push_back(aim.Center());
    return spots;
}

float FTUEBlocker::RingShare(const Rect& aim, Vec2 at, const std::vector<Rect>& keepOff) const {
    // As far as the control's edge but for a sliver, never smaller than the least ring, where a control is too small
    // for more; and short of its words, of the smaller controls within it and of the controls beside it, even where
    // that leaves a smaller ring.
    const float grown = pointer->RingRadius(1);
    if (grown <= 0)
        return 1;
    const float least = leastRing * grown;
    const Vec2 toEdges = 0.5f * aim.Size() - glm::abs(at - aim.Center());
    const float onControl = std::clamp(std::min(toEdges.x, toEdges.y) + ringSliver, least, grown);
    float offThem = onControl;
    for (const Rect& rect : keepOff)
        offThem = std::min(offThem, DistanceTo(rect, at) - ringSliver);
    return std::max(offThem, 0.0f) / grown;
}

void FTUEBlocker::UpdateHandOrientation() {
    const Vec2 center = hole->ScreenRect().Center();
    const Vec2 screen = GetPlatform().ScreenSize();
    const HandSides sides = Sides();
    const bool bottom = sides.bottom, right = sides.right;

    // Near an edge the hand comes from the other side. Where it would still leave the screen or lie over what it keeps
    // off, such as the tab bar below a control, it comes from another side.
    std::vector<Rect> keepOff = around.handKeepsOff ? around.handKeepsOff() : std::vector<Rect>{};
    std::erase_if(keepOff, [&](const Rect& bar) { return bar.IsEmpty() || bar.Contains(center); });
    // What the control says, such as a name below it, and what the screen around it says, such as a heading or the
    // label of a button beside it.
    const bool hasTarget = target && !target->IsDestroyed();
    auto [lettering, words] = Lettering();
    if (around.words)
        std::ranges::copy(around.words(), std::back_inserter(words));
    // A badge says as much as a word, the control's own too; they stand among the words, so that the hand turns
    // again when one pops up.
    const std::vector<Rect> badges = Badges();
    std::ranges::copy(badges, std::back_inserter(words));
    std::vector<Rect> neighbours = around.neighbours ? around.neighbours() : std::vector<Rect>{};
    const Rect aim = hasTarget ? target->ScreenRect() : hole->ScreenRect();
    std::vector<Rect> itemTiles = around.tiles ? around.tiles() : std::vector<Rect>{};
    std::erase_if(itemTiles, [&](const Rect& tile) { return tile.IsEmpty() || tile.Contains(center); });
    auto wanted = std::tuple(hole->ScreenRect(), std::move(keepOff), words, std::move(neighbours), OtherControls(aim),
                             OtherIcons(aim), std::move(itemTiles));
    if (turnedFor == wanted)
        return;
    // The hand is posed as it stands at rest, at its full size: while it grows in or shrinks away it keeps that pose,
    // rather than turn or move between the rim and beside the icon as it passes through smaller sizes.
    const Vec3 growing = pointer->Object().LocalScale();
    pointer->Object().SetLocalScale(1);

    // The corners first, the one away from the screen's edges before the others, then straight from a side, then
    // aslant between the two.
    std::vector<Hand> hands;
    for (const auto& [above, left] :
         {std::pair(bottom, right), std::pair(!bottom, right), std::pair(bottom, !right), std::pair(!bottom, !right)})
        hands.push_back({AngleOf(above, left), left});
    for (const auto& [turn, mirrored] :
         {std::pair(right ? 90.0f : 270.0f, right), std::pair(bottom ? 180.0f : 0.0f, false),
          std::pair(right ? 270.0f : 90.0f, !right), std::pair(bottom ? 0.0f : 180.0f, false)})
        hands.push_back({turn, mirrored});
    for (std::size_t corner = 0; corner < 4; ++corner)
        for (const float aside : {-22.5f, 22.5f}) {
            const float turn = std::fmod(hands[corner].angle + aside + 360.0f, 360.0f);
            hands.push_back({turn, turn > 0 && turn < 180});
        }

    // The smaller controls within this one that take taps of their own, such as the locate pin of a quest's entry.
    const auto area = [](const Rect& rect) { return rect.IsEmpty() ? 0.0f : rect.Width() * rect.Height(); };
    std::vector<Rect> inner;
    if (hasTarget)
        for (const VisibleWidget& widget : Scenes().System<UiSystem>().VisibleWidgets())
            if (const SceneObject& object = widget.rect.Object();
                object.IsWithin(target->Object()) && object.GetComponent<Control>() &&
                area(widget.screenRect.Intersection(aim)) < area(aim) / 2)
                inner.push_back(widget.screenRect);
    // The ring pulses on the control's icon, or on its middle where it has none: it marks the one spot to tap. On a
    // control without an icon the fingertip rests on the ring's middle; on an icon it touches just outside the icon,
    // on the side that the hand comes from, so that the hand points at the icon and leaves it in sight.
    const std::optional<Rect> icon = hasTarget ? MarkOf(aim, inner) : std::nullopt;
    const Rect local = LocalOf(aim);
    const Vec2 iconHalf = icon ? 0.5f * LocalOf(*icon).Size() : Vec2(0);
    // Where no hand fits beside the icon, such as on a button at the screen's edge, the fingertip touches on the
    // icon's rim instead, a fifth of its size inside, before the hand gives up what else it leaves in sight.
    const auto outFor = [&](float turn, bool onRim) {
        return !icon ? 0.0f : onRim ? rimShare * ToEdge(iconHalf, turn) : ToEdge(iconHalf, turn) + tipClearance;
    };
    const std::vector<bool> rims = icon ? std::vector<bool>{false, true} : std::vector<bool>{false};
    const std::vector<Vec2> marks =
        icon ? std::vector<Vec2>{icon->Center()}
             : OffWords(aim, lettering, inner, local.Width() > 0 ? aim.Width() / local.Width() : 1.0f);
    std::vector<Rect> ringKeepsOff;
    for (const Rect& word : lettering)
        // Words on the icon itself, such as a count on an item's picture, cannot be kept off; a name that only
        // touches it, such as Skills beside its sparkle, can.
        if (!icon || !icon->Contains(word.Center()))
            ringKeepsOff.push_back(LocalOf(word));
    for (const Rect& pin : inner)
        ringKeepsOff.push_back(LocalOf(pin));
    for (const Rect& other : std::get<4>(wanted))
        if (!other.Overlaps(aim))
            ringKeepsOff.push_back(LocalOf(other));
    // Where the ring pulses, from the middle of the target in the blocker's units, and how far it grows there.
    std::vector<std::pair<Vec2, float>> spots;
    for (const Vec2& mark : marks) {
        const Vec2 at = LocalOf({mark, mark}).Center();
        spots.emplace_back(at - local.Center(), RingShare(local, at, ringKeepsOff));
    }

    const std::vector<Rect>& others = std::get<3>(wanted);
    const std::vector<Rect>& controls = std::get<4>(wanted);
    // The hand lies on no icon but the one that the ring marks, and on that one only at its rim.
    std::vector<Rect> icons = std::get<5>(wanted);
    if (icon)
        std::erase(icons, *icon);
    const auto hides = [](const std::vector<std::array<Vec2, 4>>& outline, const std::vector<Rect>& rects) {
        return std::ranges::any_of(outline, [&](const std::array<Vec2, 4>& part) {
            return std::ranges::any_of(rects, [&](const Rect& rect) { return Overlap(part, rect); });
        });
    };
    const auto pointsElsewhere = [&] {
        // Nowhere along its stroke does the fingertip come nearer to another control than to this one, nor nearer to
        // a smaller one within it, such as a quest's locate pin, than to what it points at: the icon, or the ring.
        const auto [touching, lifted] = pointer->Tips();
        const Vec2 ring(pointer->Object().TransformPoint(Vec3(0)));
        for (const float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            const Vec2 tip = glm::mix(touching, lifted, t);
            const float toAim = DistanceTo(aim, tip), toRing = icon ? DistanceTo(*icon, tip) : glm::distance(ring, tip);
            if (std::ranges::any_of(others, [&](const Rect& other) { return DistanceTo(other, tip) <= toAim; }) ||
                std::ranges::any_of(inner, [&](const Rect& pin) { return DistanceTo(pin, tip) <= toRing; }))
                return true;
        }
        return false;
    };
    // The box around the hand as drawn, over its stroke and its tilt.
    const auto boxOf = [](const std::vector<std::array<Vec2, 4>>& outline) {
        Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
        for (const std::array<Vec2, 4>& part : outline)
            for (const Vec2& corner : part)
                box = {glm::min(box.min, corner), glm::max(box.max, corner)};
        return box;
    };
    // Whether the hand as drawn lies on more than a corner of any of these, such as an icon beside the control.
    const auto hidesMuchOf = [](const std::vector<std::array<Vec2, 4>>& outline, const std::vector<Rect>& rects) {
        const auto under = [&](Vec2 point) {
            return std::ranges::any_of(outline, [&](const std::array<Vec2, 4>& part) {
                float turn = 0;
                for (std::size_t side = 0; side < 4; ++side) {
                    const Vec2 a = part[side] - point, b = part[(side + 1) % 4] - point;
                    const float cross = a.x * b.y - a.y * b.x;
                    if (cross != 0 && turn != 0 && (cross > 0) != (turn > 0))
                        return false;
                    turn = cross != 0 ? cross : turn;
                }
                return true;
            });
        };
        return std::ranges::any_of(rects, [&](const Rect& rect) {
            int covered = 0;
            for (float u = 0.1f; u < 1; u += 0.2f)
                for (float v = 0.1f; v < 1; v += 0.2f)
                    covered += under(glm::mix(rect.min, rect.max, Vec2(u, v)));
            return covered > 2;
        });
    };
    // Of the hand as drawn, the share that lies within this rectangle.
    const auto shareWithin = [&](const Rect& rect) {
        int inside = 0, sampled = 0;
        for (const std::array<Vec2, 4>& part : pointer->Silhouette())
            for (float u = 0.1f; u < 1; u += 0.2f)
                for (float v = 0.1f; v < 1; v += 0.2f) {
                    ++sampled;
                    inside += rect.Contains(glm::mix(glm::mix(part[0], part[1], u), glm::mix(part[3], part[2], u), v));
                }
        return sampled > 0 ? static_cast<float>(inside) / static_cast<float>(sampled) : 0.0f;
    };
    // Only a button with room for the hand beside its words and its icon, half as long again as the hand is drawn and
    // three fifths as high, such as Locate, takes it lying on it. On any other, such as a quest's entry that its lines
    // fill or a button whose word stands in its middle, the hand comes from outside and points at it, no more than
    // three fifths of it on the control: lying within it, it would read as a part of it, jammed in beside its word.
    const float unitPixels = local.Width() > 0 ? aim.Width() / local.Width() : 1.0f;
    const float handPixels = pointer->Length() * unitPixels;
    std::optional<Rect> says = icon;
    for (const Rect& word : lettering)
        says = says ? Union(*says, word) : word;
    const float besideWords = says ? std::max(says->min.x - aim.min.x, aim.max.x - says->max.x) : aim.Width();
    // For a hand of this size against its size in the scene.
    const auto roomyAt = [&](float size) {
        return besideWords >= 1.5f * handPixels * size && aim.Height() >= 0.6f * handPixels * size;
    };
    bool roomy = roomyAt(1);
    const auto pointsFromOutside = [&] { return roomy || shareWithin(aim) <= 0.6f; };
    // Each stage asks less of the hand than the one before: to lie on no other control, on no word and on no icon,
    // such as the picture on a stat's tile beside the control, and with the box around it off the tiles of items
    // beside; then the same but for the tiles; then the same but for more than a corner of an icon; then on as little
    // of the other controls as it can, still off all but a corner of an icon; then to point at the control alone, from
    // outside it where it has no room for the hand, and leave its own words readable; then only its own words; and last
    // only to stay on the screen and off the bars.
    constexpr int stages = 7;
    const std::vector<Rect>& tiles = std::get<6>(wanted);
    const auto fits = [&](int stage) {
        // Over its tilt too: the thumb swings lower than the stroke alone takes it.
        const Rect reach = pointer->Sweep();
        if (reach.min.x < 0 || reach.min.y < 0 || reach.max.x > screen.x || reach.max.y > screen.y ||
            std::ranges::any_of(std::get<1>(wanted), [&](const Rect& bar) { return reach.Overlaps(bar); }))
            return false;
        if (stage == stages - 1)
            return true;
        const std::vector<std::array<Vec2, 4>> outline = pointer->Silhouette();
        if (hides(outline, lettering) || hides(outline, badges))
            return false;
        if (stage == 5)
            return true;
        if (pointsElsewhere() || !pointsFromOutside())
            return false;
        if (stage == 4)
            return true;
        if (hides(outline, words))
            return false;
        if (stage == 3)
            return !hidesMuchOf(outline, icons);
        if (hides(outline, controls) || (stage < 2 ? hides(outline, icons) : hidesMuchOf(outline, icons)))
            return false;
        return stage > 0 ||
               std::ranges::none_of(tiles, [&](const Rect& tile) { return boxOf(outline).Overlaps(tile); });
    };
    // Where the hand cannot pass between the controls around, it lies on as little of them as it can.
    const auto onControls = [&] {
        int covered = 0;
        for (const std::array<Vec2, 4>& part : pointer->Silhouette())
            for (float u = 0.1f; u < 1; u += 0.2f)
                for (float v = 0.1f; v < 1; v += 0.2f) {
                    const Vec2 point = glm::mix(glm::mix(part[0], part[1], u), glm::mix(part[3], part[2], u), v);
                    covered += std::ranges::any_of(controls, [&](const Rect& rect) { return rect.Contains(point); });
                }
        return covered;
    };
    // Whether the hand as drawn lies on the control that it points at, within the light around it, such as across a
    // wide button beside its words: on a control with room for it, it points from there rather than hang off it. A
    // tip of it past the light's edge at the far end of its tilt, such as the thumb, still lies on it. It lies along
    // the control, coming in from a side or nearly: one that comes from above or below stands up over the control's
    // edge, however little of it is left out.
    const Rect onAim =
        Union(hole->ScreenRect(), Grown(aim, ringSliver * (local.Width() > 0 ? aim.Width() / local.Width() : 1.0f)));
    const float alongSide = std::sin(67.5f * std::numbers::pi_v<float> / 180) - 1e-3f;
    const auto liesOnAim = [&](const Hand& hand) {
        return std::abs(std::sin(hand.angle * std::numbers::pi_v<float> / 180)) >= alongSide &&
               shareWithin(onAim) >= 0.95f;
    };
    Hand chosen = hands.front();
    std::tie(chosen.at, chosen.pulse) = spots.front();
    chosen.out = outFor(chosen.angle, false);
    [&] {
        for (int stage = 0; stage < stages; ++stage) {
            std::optional<int> least;
            std::optional<Hand> first;
            for (const bool onRim : rims)
                for (const auto& [at, pulse] : spots)
                    for (const float size : {1.0f, smallerHand})
                        for (Hand hand : hands) {
                            hand.size = size;
                            roomy = roomyAt(size);
                            hand.at = at;
                            hand.out = outFor(hand.angle, onRim);
                            hand.pulse = pulse;
                            Pose(hand);
                            // Once one fits, only a hand that lies on the control is still worth a look.
                            const bool lies = roomy && stage != 3 && liesOnAim(hand);
                            if ((first && !lies) || !fits(stage))
                                continue;
                            if (lies)
                                return void(chosen = hand);
                            if (stage != 3) {
                                first = hand;
                                continue;
                            }
                            if (const int covered = onControls(); !least || covered < *least) {
                                least = covered;
                                chosen = hand;
                            }
                        }
            if (first)
                return void(chosen = *first);
            if (least)
                return;
        }
    }();
    Pose(chosen);
    pointer->Object().SetLocalScale(growing);
    turnedFor = std::move(wanted);
}

void FTUEBlocker::Pose(Hand hand) {
    // The ring pulses on what marks the control and the fingertip touches as far out from its middle as the hand
    // says; the hand comes in along a diagonal or straight from a side, and lifts off only briefly between taps.
    RectOf(*pointer).SetAnchoredPosition(hand.at);
    pointer->BoundPulse(hand.pulse);
    pointer->SetSize(hand.size);
    pointer->SetFlipped(hand.flipped);
    pointer->SetAngle(hand.angle);
    pointer->SetReach(hand.out - pointer->Depth());
}

} // namespace tolvaris
