#include "engine/ui/ScrollView.h"

#include "engine/ui/Painter.h"

namespace tolvaris {
namespace {

/// Rates of exponential decay, a second.
constexpr float friction = 2.5f;
constexpr float springRate = 14;
constexpr float velocityTracking = 25;

constexpr float slowestGlide = 20;
constexpr float farthestOvershoot = 220;
constexpr float unitsPerNotch = 160;
constexpr float barThickness = 8;
/// Keeps the bar clear of round corners.
constexpr float barEndInset = 20;
constexpr float shortestBar = 64;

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
    velocity = 0;
}

float ScrollView::Range() const {
    GetRectTransform().UpdateLayout();
    return GetRectTransform().scrollRange;
}

void ScrollView::SetPosition(float value) {
    velocity = 0;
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

void ScrollView::ScrollIntoView(RectTransform& target) {
    const auto ends = [this](const Rect& pixels) {
        const float first = Along(pixels.min);
        const float second = Along(pixels.max);
        return std::pair(std::min(first, second), std::max(first, second));
    };
    const auto [viewEnd, viewStart] = ends(GetRectTransform().ScreenRect());
    const auto [targetEnd, targetStart] = ends(target.ScreenRect());
    SetPosition(position +
                std::min(std::max(viewEnd + edgeFade - targetEnd, 0.0f), viewStart - edgeFade - targetStart));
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
    if (dragOrigin) {
        const float speed = (position - std::exchange(lastFramePosition, position)) / seconds;
        velocity = Lerp(speed, velocity, Decay(velocityTracking, seconds));
        return;
    }
    if (position == 0 && velocity == 0)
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
}

std::optional<Widget::ChildClip> ScrollView::ClipOfChildren() const {
    const float before = std::clamp(position, 0.0f, std::max(edgeFade, 0.0f));
    const float after = std::clamp(GetRectTransform().scrollRange - position, 0.0f, std::max(edgeFade, 0.0f));
    return ChildClip{GetRectTransform().LastRect(),
                     IsSideways() ? Insets{before, 0, after, 0} : Insets{0, before, 0, after}};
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
    if (const std::optional<Rect> bar = ScrollbarRect())
        painter.DrawBox(*bar, {.color = scrollbarColor, .radius = barThickness});
}

} // namespace tolvaris
