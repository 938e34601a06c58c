#include "game/ui/tooltips/TooltipViewBase.h"

#include "engine/anim/Tweens.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Rects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"
#include "game/ui/Readability.h"
#include "game/ui/popups/PopupStack.h"
#include "game/ui/tooltips/TooltipKeepOut.h"

namespace tolvaris {
namespace {

/// Between a card and what it keeps clear of, in units.
constexpr float keepOutGap = 12;
/// Between a card and the screen's edges, in units.
constexpr float edgeGap = 16;
/// The least a card shrinks to, above or below the finger, to find room.
constexpr float smallestFitScale = 0.8f;

struct KeptOut {
    Rect box;
    bool required = false;
    bool yields = false;
};

/// What covering anything that must stay in sight costs at the least.
constexpr float requiredCost = 1000;
/// What covering a part that yields costs at the least: more than any move across the screen.
constexpr float yieldingCost = 3;
/// What covering all the parts that yield costs at the most: less than covering anything else that is kept clear of.
constexpr float mostYieldingCost = 9;
/// What standing away from the card whose word it explains costs: more than any move across the screen, less than
/// covering anything.
constexpr float detachedCost = 2;

/// Around the pivot, as the object's scale makes it.
Rect Scaled(const Rect& box, float scale) {
    return {box.min * scale, box.max * scale};
}

/// The face of the open popup that `point`, in screen pixels, lies on, if any.
std::optional<Rect> PopupUnder(const SceneManager& scenes, Vec2 point) {
    const Ref<PopupStack> popups = scenes.Find<PopupStack>();
    if (!popups)
        return std::nullopt;
    for (const Rect& face : OpenPopupFaces(popups->Object()))
        if (face.Contains(point))
            return face;
    return std::nullopt;
}

float OverlapShare(const Rect& card, const Rect& other) {
    const Rect shared = card.Intersection(other);
    return shared.IsEmpty() ? 0 : shared.Width() * shared.Height() / std::max(card.Width() * card.Height(), 1.0f);
}

} // namespace

std::optional<Vec2> FingerPosition(const Input& input) {
    if (input.Touches().empty())
        return input.IsHeld(MouseButton::Left) ? std::optional(input.MousePosition()) : std::nullopt;
    Vec2 sum{0};
    for (const Touch& touch : input.Touches())
        sum += touch.position;
    return sum / static_cast<float>(input.Touches().size());
}

void TooltipViewBase::Show() {
    // Shown again, it starts afresh: at its full size, above or below the finger.
    fitScale = 1;
    movesAside = false;
    anyTouchLastFrame = TrackFinger();
    if (anyTouchLastFrame) {
        // Over a popup a little narrower than itself, it shrinks to keep within the popup's sides.
        const float readable = LeastReadableScale();
        if (const std::optional<Rect> popup = PopupBeneath(); popup && RectTransform::Of(Object())) {
            const float room = (popup->Width() - 2 * keepOutGap) / RectTransform::Of(Object())->GetRect().Width();
            if (room < 1 && room >= smallestFitScale && room >= readable)
                fitScale = room;
        }
        // The largest it may be anywhere: no shrinking above or below to find room there limits it beside.
        const float widest = fitScale;
        // A card that finds no place clear of what must stay in sight opens a little smaller, where that helps. The
        // cards above count where they would be once they have made what room they can for it.
        float leastCost = Place(Wanted(), fitScale, true).second;
        for (const float scale : {0.9f, smallestFitScale})
            if (const float cost = Place(Wanted(), scale, true).second;
                leastCost >= requiredCost && scale < fitScale && scale >= readable && cost < leastCost) {
                leastCost = cost;
                fitScale = scale;
            }
        // Where no size finds such a place above or below, it may move aside, at the largest size that stands clear
        // there of what must stay in sight, as large as it would be where it had room: beside, a smaller card may
        // still find a corner clear of the fighters that a larger one would reach. Where none is clear, at the size
        // that covers least.
        if (leastCost >= requiredCost) {
            float asideScale = fitScale;
            float asideCost = leastCost;
            for (const float scale : {1.0f, 0.9f, 0.8f, 0.7f})
                if (scale <= widest && scale >= readable && asideCost >= requiredCost)
                    if (const float cost = Place(Wanted(), scale, true, true).second; cost < asideCost) {
                        asideCost = cost;
                        asideScale = scale;
                    }
            if (asideCost < leastCost) {
                fitScale = asideScale;
                movesAside = true;
            }
        }
        Object().SetLocalPosition(Vec3(KeepClear(*target), 0));
    }
    Object().SetLocalScale(0);
    ScaleTo(fitScale);
}

float TooltipViewBase::LeastReadableScale() {
    if (!keepsTextReadable || !Object().Parent())
        return 0;
    float least = 0;
    const float parentScale = Object().Parent()->WorldScale().y;
    for (const Ref<Label>& label : Object().GetComponentsInChildren<Label>()) {
        if (!label->Object().IsActiveInHierarchy() || label->ShownText().empty())
            continue;
        // Its size at the card's full scale, whatever scale the card opens from.
        float scale = parentScale;
        for (const SceneObject* part = &label->Object(); part && part != &Object(); part = part->Parent())
            scale *= part->LocalScale().y;
        if (const float drawn = label->FittedFontSize() * scale; drawn > 0)
            least = std::max(least, leastReadablePixels / drawn);
    }
    return std::min(least, 1.0f);
}

std::vector<Rect> TooltipViewBase::ShownRects() const {
    RectTransform& own = RectOf(Object());
    if (std::ranges::any_of(own.Widgets(),
                            [](const Widget* widget) { return widget->IsEnabled() && widget->IsSolid(); }))
        return {own.ScreenRect()};
    std::vector<Rect> shown;
    for (const Ref<SceneObject>& child : Object().Children()) {
        RectTransform* const part = child->IsActiveInHierarchy() ? RectTransform::Of(*child) : nullptr;
        if (!part)
            continue;
        Rect box = part->ScreenRect();
        for (const Ref<SceneObject>& inner : child->Children())
            if (RectTransform* const rect = inner->IsActiveInHierarchy() ? RectTransform::Of(*inner) : nullptr)
                box = Union(box, rect->ScreenRect());
        shown.push_back(box);
    }
    return shown;
}

void TooltipViewBase::HideAndDestroy() {
    ScaleTo(0).OnComplete([this] { Object().Destroy(); });
}

Tween TooltipViewBase::ScaleTo(float scale) {
    return TweenScale(this, scale, 0.3f).SetEase(Ease::OutCubic);
}

void TooltipViewBase::OnUpdate() {
    const bool anyTouch = TrackFinger();
    if (std::exchange(anyTouchLastFrame, anyTouch) && !anyTouch)
        release.Raise();
    if (followTouch && target)
        Object().SetLocalPosition(
            Lerp(Object().LocalPosition(), Vec3(KeepClear(*target + offset), 0), DeltaTime() * followSpeed));
}

bool TooltipViewBase::TrackFinger() {
    const std::optional<Vec2> pixel = FingerPosition(GetPlatform().GetInput());
    if (!pixel || !Object().Parent())
        return false;
    const Vec2 local = Object().Parent()->InverseTransformPoint(Vec3(*pixel, 0));
    target = glm::clamp(local, Vec2(bounds.x, bounds.y), Vec2(bounds.z, bounds.w));
    return true;
}

Vec2 TooltipViewBase::Wanted() const {
    return target ? *target + (followTouch ? offset : Vec2(0)) : Vec2(Object().LocalPosition());
}

std::optional<Rect> TooltipViewBase::PopupBeneath() const {
    SceneObject* const parent = Object().Parent();
    if (!target || !parent)
        return std::nullopt;
    const std::optional<Rect> face = PopupUnder(Scenes(), Vec2(parent->TransformPoint(Vec3(*target, 0))));
    if (!face)
        return std::nullopt;
    return Rect{Vec2(parent->InverseTransformPoint(Vec3(face->min, 0))),
                Vec2(parent->InverseTransformPoint(Vec3(face->max, 0)))};
}

Vec2 TooltipViewBase::KeepClear(Vec2 wanted) {
    return Place(wanted, fitScale, false, movesAside).first;
}

std::pair<Vec2, float> TooltipViewBase::Place(Vec2 wanted, float scale, bool roomAbove, bool aside) {
    SceneObject* const parent = Object().Parent();
    RectTransform* const card = RectTransform::Of(Object());
    RectTransform* const area = parent ? RectTransform::Of(*parent) : nullptr;
    if (!card || !area)
        return {wanted, 0};
    const auto toLocal = [&](const Rect& pixels) {
        return Rect{Vec2(parent->InverseTransformPoint(Vec3(pixels.min, 0))),
                    Vec2(parent->InverseTransformPoint(Vec3(pixels.max, 0)))};
    };
    std::vector<KeptOut> keptOut;
    for (const Ref<TooltipKeepOut>& mark : Scenes().FindAll<TooltipKeepOut>())
        if (const std::optional<Rect> box = mark->ScreenRect(); box && mark->IsEnabled())
            keptOut.push_back({toLocal(*box), mark->IsRequired(), !mark->IsRequired() && mark->Yields()});
    const Rect whole = toLocal(area->ScreenRect());
    Rect screen{whole.min + edgeGap, whole.max - edgeGap};
    // Over a popup, it keeps within the popup's sides, where it is narrow enough to.
    const Rect shape = Scaled(card->GetRect(), scale);
    if (const std::optional<Rect> popup = PopupBeneath())
        if (const Rect& face = *popup; face.Width() - 2 * keepOutGap >= shape.Width() - 0.5f) {
            screen.min.x = std::max(screen.min.x, face.min.x + keepOutGap);
            screen.max.x = std::min(screen.max.x, face.max.x - keepOutGap);
        }
    // It stays within the screen's sides, or within the popup's.
    // Where the card is just as wide as the room, the two bounds may come out an ulp apart either way.
    const auto fitX = [&](float x) {
        const float least = screen.min.x - shape.min.x;
        return std::clamp(x, least, std::max(least, screen.max.x - shape.max.x));
    };
    if (screen.Width() >= shape.Width())
        wanted.x = fitX(wanted.x);
    // The cards opened before this one, at the size they open at, stay in sight; those opened after it and meant to
    // hang below it, as the cards of an item's skills do, need room there.
    float roomBelow = 0;
    bool earlier = true;
    // With `roomAbove`, the cards above rise one under the other, no higher than the top of the screen and what must
    // stay in sight there lets them: this is how far the next one may rise.
    float ceiling = screen.max.y;
    const std::size_t marks = keptOut.size();
    // The card whose word it explains, if any.
    std::optional<Rect> from;
    for (const Ref<SceneObject>& sibling : parent->Children()) {
        if (sibling.Get() == &Object()) {
            earlier = false;
            continue;
        }
        RectTransform* const box = RectTransform::Of(*sibling);
        const TooltipViewBase* const other = sibling->GetComponent<TooltipViewBase>();
        if (!box || !other || !sibling->IsActiveInHierarchy() || sibling->IsDestroyed())
            continue;
        const Rect otherShape = Scaled(box->GetRect(), other->fitScale);
        const Vec2 at(sibling->LocalPosition());
        // The finger that opened it lies on an earlier card: on a word there that it explains. That card stays where
        // it is.
        const bool explained = earlier && target && Moved(otherShape, at).Contains(*target);
        if (explained)
            from = Moved(otherShape, at);
        if (earlier && roomAbove && !explained && other->Wanted().y > wanted.y) {
            float top = ceiling;
            for (std::size_t i = 0; i < marks; ++i)
                if (const Rect& mark = keptOut[i].box; keptOut[i].required && mark.min.y >= at.y + otherShape.max.y &&
                                                       mark.max.x > at.x + otherShape.min.x &&
                                                       mark.min.x < at.x + otherShape.max.x)
                    top = std::min(top, mark.min.y - keepOutGap);
            const Rect risen = Moved(otherShape, {at.x, std::max(at.y, top - otherShape.max.y)});
            keptOut.push_back({risen, true});
            ceiling = risen.min.y - keepOutGap;
        } else if (earlier)
            keptOut.push_back({Moved(otherShape, at), true});
        else if (other->Wanted().y < wanted.y)
            roomBelow += box->GetRect().Height() * other->fitScale + keepOutGap;
    }

    // The room below starts above what lies along the bottom edge and must stay in sight, such as the tab bar.
    float floor = screen.min.y;
    if (roomBelow > 0)
        for (const KeptOut& other : keptOut)
            if (other.required && other.box.min.y <= screen.min.y + 1 && other.box.max.x > wanted.x + shape.min.x &&
                other.box.min.x < wanted.x + shape.max.x)
                floor = std::max(floor, other.box.max.y + keepOutGap);
    const float lowest = floor + roomBelow - shape.min.y;
    const auto fit = [&](float y) { return std::min(std::max(y, lowest), screen.max.y - shape.max.y); };
    const auto covering = [&](const Rect& box) {
        float total = 0;
        float yielding = 0;
        for (const KeptOut& other : keptOut) {
            const float share = OverlapShare(box, other.box);
            if (!(share > 0))
                continue;
            if (other.yields)
                yielding += yieldingCost + share;
            else
                total += other.required ? requiredCost + 1000 * share : 10 + 10 * share;
        }
        return total + std::min(yielding, mostYieldingCost);
    };
    // The cards that hang below need a clear band of their height somewhere under this one: right under it, or
    // under something that they skip.
    const auto roomCost = [&](const Rect& box) {
        const auto band = [&](float top) { return Rect{{box.min.x, top - roomBelow}, {box.max.x, top}}; };
        float least = covering(band(box.min.y));
        for (const KeptOut& other : keptOut)
            if (other.box.min.y < box.min.y && other.box.min.y - roomBelow >= floor)
                least = std::min(least, covering(band(other.box.min.y)));
        return least;
    };
    // A card that explains a word on another stands against that card, right above or below it, as near the word as
    // it can: read from the word, it is found at once.
    const auto fromWord = [&](const Rect& box) {
        const float along = std::max({0.0f, box.min.y - target->y, target->y - box.max.y});
        const bool against = box.min.x < from->max.x && box.max.x > from->min.x &&
                             std::max(box.min.y - from->max.y, from->min.y - box.max.y) <= keepOutGap + 1;
        return along / std::max(screen.Height(), 1.0f) + (against ? 0 : detachedCost);
    };
    const auto cost = [&](Vec2 at) {
        const Rect box = Moved(shape, at);
        return (from ? fromWord(box) : std::abs(at.y - wanted.y) / std::max(screen.Height(), 1.0f)) +
               std::abs(at.x - wanted.x) / std::max(screen.Width(), 1.0f) + covering(box) +
               (roomBelow > 0 ? roomCost(box) : 0);
    };
    Vec2 best{wanted.x, fit(wanted.y)};
    float bestCost = cost(best);
    const auto consider = [&](Vec2 at) {
        if (const float atCost = cost(at); atCost < bestCost) {
            best = at;
            bestCost = atCost;
        }
    };
    // Straight above or below where it is wanted, beside or across what it keeps clear of.
    const auto search = [&](float x) {
        for (const KeptOut& other : keptOut)
            for (const float y :
                 {other.box.max.y + keepOutGap - shape.min.y, other.box.max.y + keepOutGap + roomBelow - shape.min.y,
                  other.box.min.y - keepOutGap - shape.max.y})
                consider({x, fit(y)});
    };
    search(wanted.x);
    // Against the card whose word it explains, above or below it, where it wants to be or beside what it would cover.
    if (from && screen.Width() >= shape.Width()) {
        std::vector<float> sideways{wanted.x};
        for (const KeptOut& other : keptOut)
            sideways.insert(sideways.end(), {fitX(other.box.max.x + keepOutGap - shape.min.x),
                                             fitX(other.box.min.x - keepOutGap - shape.max.x)});
        for (const float x : sideways)
            for (const float y : {from->max.y + keepOutGap - shape.min.y, from->min.y - keepOutGap - shape.max.y})
                consider({x, fit(y)});
    }
    // With `aside`, where that leaves no place clear of what must stay in sight, the card may also move aside, as far
    // as the screen lets it, to stand beside something that it would cover.
    if (aside && bestCost >= requiredCost && screen.Width() >= shape.Width()) {
        std::vector<float> sideways;
        for (const KeptOut& other : keptOut)
            sideways.insert(sideways.end(), {fitX(other.box.max.x + keepOutGap - shape.min.x),
                                             fitX(other.box.min.x - keepOutGap - shape.max.x)});
        for (const float x : sideways) {
            consider({x, fit(wanted.y)});
            search(x);
        }
    }
    return {best, bestCost};
}

} // namespace tolvaris
