#include "engine/ui/ScrollView.h"

#include "engine/ui/Label.h"
#include "engine/ui/Painter.h"

namespace tolvaris {
namespace {

/// Rates of exponential decay, a second.
constexpr float friction = 2.5f;
constexpr float springRate = 14;
constexpr float velocityTracking = 25;
constexpr float settleRate = 14;

/// Below this speed, in units a second, a glide hands over to settling on a resting place.
constexpr float settlingSpeed = 240;

constexpr float slowestGlide = 20;
constexpr float farthestOvershoot = 220;
constexpr float unitsPerNotch = 160;
constexpr float barThickness = 8;
/// Keeps the bar clear of round corners.
constexpr float barEndInset = 20;
constexpr float shortestBar = 64;
/// The share of a row that is too little of it to show at an edge.
constexpr float stripShare = 0.4f;
/// A row that an edge cuts at rest fades out toward the edge over this share of what shows of it, or over the list's
/// fade if that is longer.
constexpr float cutRowFadeShare = 0.5f;
/// How long the look at rest takes to come in once the rows stop: the rows cut at the edges leave, and the last whole
/// row fades to what it is set to. At once, the faint row would pop up.
constexpr float restEaseSeconds = 0.25f;

Insets LerpInsets(const Insets& from, const Insets& to, float t) {
    return {Lerp(from.left, to.left, t), Lerp(from.top, to.top, t), Lerp(from.right, to.right, t),
            Lerp(from.bottom, to.bottom, t)};
}

float Decay(float rate, float seconds) {
    return std::exp(-rate * seconds);
}

} // namespace

void ScrollView::OnLoaded() {
    Widget::OnLoaded();
    RectTransform& rect = GetRectTransform();
    rect.scrollAxis = rect.layout == LayoutKind::Row ? 0 : 1;
}

void ScrollView::OnDisabled() {
    dragOrigin.reset();
    Stop();
    // Shown again, it is at rest as it was left.
    restShown = 1;
}

void ScrollView::Stop() {
    velocity = 0;
    settleWhenSlow = false;
    settleTarget.reset();
}

float ScrollView::Range() const {
    GetRectTransform().UpdateLayout();
    return GetRectTransform().scrollRange;
}

void ScrollView::SetPosition(float value) {
    Stop();
    MoveTo(value > 0 ? std::min(value, Range()) : 0);
}

void ScrollView::MoveTo(float value) {
    if (Change(position, value))
        GetRectTransform().SetScrollOffset(IsSideways() ? Vec2(-value, 0) : Vec2(0, value));
}

float ScrollView::Along(Vec2 pixel) const {
    const Vec2 local = GetRectTransform().ScreenToLocal(pixel);
    return IsSideways() ? -local.x : local.y;
}

std::pair<float, float> ScrollView::Ends(const Rect& pixels) const {
    const float first = Along(pixels.min);
    const float second = Along(pixels.max);
    return {std::min(first, second), std::max(first, second)};
}

std::vector<float> ScrollView::RestingPlaces() {
    const float range = Range();
    const float viewStart = Ends(GetRectTransform().ScreenRect()).second;
    std::vector<float> places{0, range};
    for (const Ref<SceneObject>& child : Object().Children()) {
        RectTransform* const rect = child->IsActiveInHierarchy() ? RectTransform::Of(*child) : nullptr;
        if (!rect || !rect->IsInFlow())
            continue;
        const float place = position + viewStart - Ends(rect->ScreenRect()).first;
        if (place > 0.5f && place < range - 0.5f)
            places.push_back(place);
    }
    std::ranges::sort(places);
    // The cells of a row of a grid share their edges.
    const auto repeated = std::ranges::unique(places, [](float a, float b) { return b - a < 0.5f; });
    places.erase(repeated.begin(), repeated.end());
    return places;
}

std::optional<float> ScrollView::SettlingPlace(float place) {
    const std::vector<float> places = RestingPlaces();
    const auto after = std::ranges::upper_bound(places, place);
    if (after == places.begin() || after == places.end())
        return after == places.end() ? places.back() : places.front();
    const float before = *(after - 1);
    const Vec2 size = GetRectTransform().LastRect().Size();
    if (*after - before > (IsSideways() ? size.x : size.y))
        return std::nullopt;
    return place - before < *after - place ? before : *after;
}

void ScrollView::ScrollIntoView(RectTransform& target) {
    const auto [viewEnd, viewStart] = Ends(GetRectTransform().ScreenRect());
    const auto [targetEnd, targetStart] = Ends(target.ScreenRect());
    const float range = Range();
    const float fade = std::max(edgeFade, 0.0f);
    const float wanted = std::clamp(
        position + std::min(std::max(viewEnd + fade - targetEnd, 0.0f), viewStart - fade - targetStart), 0.0f, range);
    if (!SettlingPlace(wanted))
        return SetPosition(wanted);
    // The fade reaches over an edge only where there is more beyond it.
    std::optional<float> best;
    for (const float place : RestingPlaces()) {
        const float moved = place - position;
        const bool whole = targetStart + moved <= viewStart - std::min(place, fade) + 0.5f &&
                           targetEnd + moved >= viewEnd + std::min(range - place, fade) - 0.5f;
        if (whole && (!best || std::abs(place - wanted) < std::abs(*best - wanted)))
            best = place;
    }
    SetPosition(best.value_or(wanted));
}

bool ScrollView::WantsDrag(const Pointer& pointer) const {
    const Vec2 way = glm::abs(pointer.position - pointer.pressPosition);
    const bool fitsDirection = IsSideways() ? way.x >= way.y : 2 * way.y >= way.x;
    return scrollingEnabled && fitsDirection && IsScrollbarShown();
}

void ScrollView::OnBeginDrag(const Pointer& pointer) {
    dragOrigin = position - Along(pointer.position - pointer.delta);
    lastFramePosition = position;
}

void ScrollView::OnEndDrag(const Pointer&) {
    dragOrigin.reset();
    settleWhenSlow = true;
}

void ScrollView::OnDrag(const Pointer& pointer) {
    if (!dragOrigin || !scrollingEnabled)
        return;
    const float wanted = *dragOrigin + Along(pointer.position);
    const float limited = std::clamp(wanted, 0.0f, Range());
    const float beyond = wanted - limited;
    MoveTo(limited + beyond * farthestOvershoot / (std::abs(beyond) + 2 * farthestOvershoot));
}

void ScrollView::OnScroll(const Pointer&, float notches) {
    if (scrollingEnabled)
        SetPosition(position - notches * unitsPerNotch);
}

void ScrollView::OnLateUpdate() {
    const float seconds = UnscaledDeltaTime();
    // From the frame after the rows stop: the frame in which they stop shows them as they moved.
    restShown = IsMoving() ? 0 : std::min(restShown + seconds / restEaseSeconds, 1.0f);
    if (dragOrigin) {
        const float speed = (position - std::exchange(lastFramePosition, position)) / seconds;
        velocity = Lerp(speed, velocity, Decay(velocityTracking, seconds));
        return;
    }
    if (settleTarget) {
        const float target = std::min(*settleTarget, Range());
        const float left = (position - target) * Decay(settleRate, seconds);
        if (std::abs(left) < 0.5f)
            settleTarget.reset();
        MoveTo(settleTarget ? target + left : target);
        return;
    }
    if (position == 0 && velocity == 0 && !settleWhenSlow)
        return;

    const float range = Range();
    float moved = position + velocity * seconds;
    const float limited = std::clamp(moved, 0.0f, range);
    velocity *= Decay(moved == limited ? friction : 2 * springRate, seconds);
    if (std::abs(velocity) < slowestGlide)
        velocity = 0;
    const float beyond =
        std::clamp(moved - limited, -farthestOvershoot, farthestOvershoot) * Decay(springRate, seconds);
    moved = std::abs(beyond) < 0.5f ? limited : limited + beyond;
    MoveTo(moved);
    if (settleWhenSlow && moved == limited && std::abs(velocity) < settlingSpeed) {
        // Aimed at where the glide would have stopped, so that it goes on the way it went.
        settleTarget = SettlingPlace(std::clamp(position + velocity / friction, 0.0f, range));
        settleWhenSlow = false;
        velocity = 0;
    }
}

std::optional<ScrollView::EdgesAtRest> ScrollView::RowsAtTheEdges() const {
    // A row that moves shows by parts as it comes and goes.
    if (IsMoving())
        return std::nullopt;
    const Rect view = GetRectTransform().LastRect();
    const bool sideways = IsSideways();
    const float viewLength = sideways ? view.Width() : view.Height();
    // Of the rows that show whole, where the first starts and the last ends, from the view's start; and whether any
    // other row shows only in part at either edge, and how much shows there of a row that the edge cuts.
    float firstNear = viewLength, lastFar = 0;
    bool cutAtStart = false, cutAtEnd = false;
    float shownAtStart = 0, shownAtEnd = 0;
    // From the view's start, in the direction in which the content runs. A line of a text cut through cannot be read,
    // and counts as no more than a strip of a row.
    const auto row = [&](float near, float far, bool readByParts) {
        if (far <= 0.5f || near >= viewLength - 0.5f)
            return;
        if (near < -0.5f) {
            cutAtStart = true;
            if (!readByParts && far >= stripShare * (far - near))
                shownAtStart = std::max(shownAtStart, far);
        }
        if (far > viewLength + 0.5f) {
            cutAtEnd = true;
            if (!readByParts && viewLength - near >= stripShare * (far - near))
                shownAtEnd = std::max(shownAtEnd, viewLength - near);
        }
        if (near >= -0.5f && far <= viewLength + 0.5f) {
            firstNear = std::min(firstNear, std::max(near, 0.0f));
            lastFar = std::max(lastFar, std::min(far, viewLength));
        }
    };
    for (const Ref<SceneObject>& child : Object().Children()) {
        const RectTransform* const rect = child->IsActiveInHierarchy() ? RectTransform::Of(*child) : nullptr;
        if (!rect || !rect->IsInFlow())
            continue;
        const Rect box = rect->LastRect();
        const float length = sideways ? box.Width() : box.Height();
        const Vec2 at(child->LocalPosition());
        const float near = sideways ? box.min.x + at.x - view.min.x : view.max.y - box.max.y - at.y;
        if (length <= viewLength) {
            row(near, near + length, false);
            continue;
        }
        // A row longer than the view is read by parts; of a long text, such as a log, those are its lines.
        Label* const text = sideways ? nullptr : child->GetComponent<Label>();
        const Rect area = text ? text->TextArea() : Rect{};
        const float spacing = text ? text->FittedLineSpacing() : 0;
        if (area.IsEmpty() || !(spacing > 0))
            continue;
        const auto lines = static_cast<int>(std::lround(area.Height() / spacing));
        // Lines of mixed sizes are not told apart.
        if (std::abs(static_cast<float>(lines) * spacing - area.Height()) > 1)
            continue;
        const float first = near + box.max.y - area.max.y;
        for (int line = 0; line < lines; ++line)
            row(first + static_cast<float>(line) * spacing, first + static_cast<float>(line + 1) * spacing, true);
    }
    if (lastFar <= firstNear)
        return std::nullopt;
    // Where more lies beyond an edge, the view ends on the whole row before it: a row cut through, or the gap and
    // padding after the last whole one, would leave its fade on nothing. A list that comes to rest by itself has its
    // start on a row's edge; where it cannot, at the end of the content or where a row brought into view could not
    // be shown whole from such a place, leaving out the rows cut there would leave bands as long as a row empty, and
    // the list would look half empty: a row cut by more than a strip shows there. So too at the far edge of a list
    // that peeks, whose view ends where its panel does rather than on a row's edge.
    const float range = GetRectTransform().scrollRange;
    const float cutShownAtStart = cutAtStart ? shownAtStart : 0;
    const float cutShownAtEnd = cutAtStart || peeks ? shownAtEnd : 0;
    const float start = cutShownAtStart > 0 ? 0 : cutAtStart || position > 0.5f ? firstNear : 0;
    const float end = cutShownAtEnd > 0 ? 0 : cutAtEnd || range - position > 0.5f ? viewLength - lastFar : 0;
    const auto along = [sideways](float first, float last) {
        return sideways ? Insets{first, 0, last, 0} : Insets{0, first, 0, last};
    };
    return EdgesAtRest{along(start, end), along(cutShownAtStart, cutShownAtEnd)};
}

Widget::ChildClip ScrollView::ClipAt(const std::optional<EdgesAtRest>& rest) const {
    const bool sideways = IsSideways();
    const float fade = std::max(edgeFade, 0.0f);
    const Insets cutRows = rest ? rest->cutRows : Insets{};
    // The whole row at an edge beyond which more follows fades out toward it over the fade's length, to `fadesTo` at
    // its own far side: else a list that stops on a whole row would look finished. A row that the edge cuts fades out
    // to nothing there, over half of what shows of it at least. A view without a fade has none.
    const auto edge = [fade](float cutRow, float beyond) {
        if (cutRow > 0 && fade > 0)
            return std::max(cutRow * cutRowFadeShare, std::min(cutRow, fade));
        return std::clamp(beyond, 0.0f, fade);
    };
    const float cutBefore = sideways ? cutRows.left : cutRows.top;
    const float cutAfter = sideways ? cutRows.right : cutRows.bottom;
    const float before = edge(cutBefore, position);
    const float after = edge(cutAfter, GetRectTransform().scrollRange - position);
    // While it moves, a row that an edge cuts fades out to nothing there.
    const float faintest = rest ? Clamp01(fadesTo) : 0;
    const auto at = [faintest](float faded, float cutRow) { return faded > 0 && cutRow <= 0 ? faintest : 0.0f; };
    return ChildClip{rest ? rest->leftOut.Shrink(GetRectTransform().LastRect()) : GetRectTransform().LastRect(),
                     sideways ? Insets{before, 0, after, 0} : Insets{0, before, 0, after}, 1,
                     sideways ? Insets{at(before, cutBefore), 0, at(after, cutAfter), 0}
                              : Insets{0, at(before, cutBefore), 0, at(after, cutAfter)}};
}

std::optional<Widget::ChildClip> ScrollView::ClipOfChildren() const {
    const std::optional<EdgesAtRest> rest = RowsAtTheEdges();
    const ChildClip still = ClipAt(rest);
    if (!rest || restShown >= 1)
        return still;
    // Eases out, so that the rows settle into their look at rest as the list settles into its place.
    const float left = 1 - restShown;
    const float shown = 1 - left * left * left;
    const ChildClip moving = ClipAt(std::nullopt);
    return ChildClip{{Lerp(moving.rect.min, still.rect.min, shown), Lerp(moving.rect.max, still.rect.max, shown)},
                     LerpInsets(moving.softness, still.softness, shown),
                     Lerp(moving.cutOpacity, still.cutOpacity, shown),
                     LerpInsets(moving.faintest, still.faintest, shown)};
}

std::optional<Rect> ScrollView::ScrollbarRect() const {
    const float range = GetRectTransform().scrollRange;
    const Vec2 inset = IsSideways() ? Vec2(barEndInset, barThickness / 2) : Vec2(barThickness / 2, barEndInset);
    const Rect view = Insets{inset.x, inset.y, inset.x, inset.y}.Shrink(GetRectTransform().LastRect());
    if (range <= 0.5f || view.IsEmpty())
        return std::nullopt;
    const float visible = IsSideways() ? view.Width() : view.Height();
    const float length = std::min(std::max(visible * visible / (visible + range), shortestBar), visible);
    const float start = (visible - length) * Clamp01(position / range);
    const Vec2 corner = IsSideways() ? view.min + Vec2(start, 0) : view.max - Vec2(barThickness, start + length);
    const Vec2 size = IsSideways() ? Vec2(length, barThickness) : Vec2(barThickness, length);
    return Rect{corner, corner + size};
}

void ScrollView::PaintOverChildren(Painter& painter) {
    const std::optional<Rect> bar = ScrollbarRect();
    if (bar && scrollbarOpacity > 0) {
        Color color = scrollbarColor;
        color.a *= scrollbarOpacity;
        painter.DrawBox(*bar, {.color = color, .radius = barThickness});
    }
}

} // namespace tolvaris
