#include "game/skills/wheel/CombatWheelSkillIconView.h"

#include "combat/CombatSkill.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetTweens.h"
#include "game/ui/Readability.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tolvaris {
namespace {

constexpr float dimDuration = 0.5f;
/// Between the icon's top and a name put over it, and between a name and the hub or the ring, in units.
constexpr float nameGap = 4;

/// A range of sideways moves, open at both ends.
struct Blocked {
    float from;
    float to;
    bool Holds(float move) const { return move > from + 0.5f && move < to - 0.5f; }
};

/// The moves that would put `letters`, with `gap` round them, on the round `disc`.
std::optional<Blocked> OnDisc(const Rect& letters, const Rect& disc, float gap) {
    const Vec2 middle = disc.Center();
    const float radius = disc.Width() / 2 + gap;
    const float nearestY = std::clamp(middle.y, letters.min.y, letters.max.y) - middle.y;
    if (std::abs(nearestY) >= radius)
        return std::nullopt;
    const float reach = std::sqrt(radius * radius - nearestY * nearestY);
    return Blocked{middle.x - reach - letters.max.x, middle.x + reach - letters.min.x};
}

/// How far `letters` move sideways, away from the middle of the round `disc`, to keep `gap` clear of it; 0 where they
/// are clear of it already.
float SidewaysOutOf(const Rect& letters, const Rect& disc, float gap) {
    const std::optional<Blocked> onIt = OnDisc(letters, disc, gap);
    if (!onIt)
        return 0;
    return letters.Center().x < disc.Center().x ? std::min(0.0f, onIt->from) : std::max(0.0f, onIt->to);
}

/// The moves that would put `letters`, with `gap` round them, across the line from `from` to `to`.
std::optional<Blocked> AcrossLine(const Rect& letters, Vec2 from, Vec2 to, float gap) {
    const float low = letters.min.y - gap;
    const float high = letters.max.y + gap;
    const Vec2 along = to - from;
    float first = 0;
    float last = 1;
    if (std::abs(along.y) < 1e-6f) {
        if (from.y < low || from.y > high)
            return std::nullopt;
    } else {
        const float a = (low - from.y) / along.y;
        const float b = (high - from.y) / along.y;
        first = std::max(first, std::min(a, b));
        last = std::min(last, std::max(a, b));
        if (first > last)
            return std::nullopt;
    }
    const float x0 = from.x + along.x * first;
    const float x1 = from.x + along.x * last;
    return Blocked{std::min(x0, x1) - gap - letters.max.x, std::max(x0, x1) + gap - letters.min.x};
}

Vec2 Turned(Vec2 v, float degrees) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

void CombatWheelSkillIconView::Initialize(const CombatSkill& value) {
    skill = &value;
    ShowSkill(value.config->blueprint);
}

void CombatWheelSkillIconView::SetCooldown(int cooldown) {
    const float shade = cooldown != 0 ? 0.5f : 1;
    TweenColor(icon, {shade, shade, shade, shade}, dimDuration);
    const std::string& name = Blueprint()->name;
    label->SetText(cooldown != 0 ? fmt::format("{} ({})", name, cooldown) : name);
}

void CombatWheelSkillIconView::OnLateUpdate() {
    upright->SetEulerAngles(Vec3(0));
    KeepNameReadable();
    KeepNameOnScreen();
}

void CombatWheelSkillIconView::KeepNameReadable() {
    SceneObject& name = label->Object();
    const float own = name.LocalScale().y;
    // On a screen canvas a unit of the name is as many pixels as its scale in the world.
    const float drawn = label->FontSize() * name.WorldScale().y;
    if (!(own > 0) || !(drawn > 0))
        return;
    const float wanted = std::max(1.0f, leastReadablePixels / (drawn / own));
    if (std::abs(wanted - own) > 1e-3f)
        name.SetLocalScale(Vec3(wanted, wanted, 1));
}

void CombatWheelSkillIconView::KeepNameOnScreen() {
    RectTransform& box = RectOf(*upright);
    RectTransform& name = RectOf(*label);
    if (!hangingOffset)
        hangingOffset = name.AnchoredPosition();
    const Rect shown = box.ScreenRect();
    const float height = box.Size().y;
    if (!(height > 0))
        return;
    const float unit = shown.Height() / height;
    // A name enlarged to be read keeps its top edge where it was authored, clear of the icon above it.
    const float grown = label->Object().LocalScale().y;
    const Vec2 hanging = *hangingOffset - Vec2(0, (grown - 1) * (1 - name.Pivot().y) * name.Size().y);
    // From the box's lower edge up to the pivot of the name.
    const float belowPivot = name.Pivot().y * name.Size().y * grown;
    const bool hangs = shown.min.y + (hanging.y - belowPivot) * unit >= 0;
    const Vec2 over(hanging.x, height + nameGap + belowPivot);
    // Under the icon where the screen's lower edge leaves it room, or over it where that keeps it nearer its icon:
    // where the ring leaves it no room under it, or only further aside. Both are tried within the skill's own wedges
    // first; a name too wide for them at either place, as on a skill of two slices of a small wheel, slides from there
    // across its icon, as little as it must. Where none of that is clear of the hub and the ring, it may cross into the
    // next skill's wedges; where even that is not, as authored, clear of the hub alone.
    Vec2 wanted;
    std::optional<float> aside;
    for (const bool withinWedges : {true, false}) {
        wanted = hangs ? hanging : over;
        aside = Aside(wanted, true, withinWedges);
        if (hangs)
            if (const std::optional<float> overAside = Aside(over, true, withinWedges);
                overAside && (!aside || std::abs(*overAside) < std::abs(*aside))) {
                wanted = over;
                aside = overAside;
            }
        if (aside || !withinWedges || !wedgeHalfAngle)
            break;
        if (const std::optional<Vec2> slid = SlidOverIcon(over, hanging, belowPivot, unit, shown)) {
            wanted = *slid;
            aside = 0.0f;
            break;
        }
    }
    wanted.x += aside ? *aside : Aside(wanted, false, false).value_or(0);
    if (name.AnchoredPosition() != wanted)
        name.SetAnchoredPosition(wanted);
    const bool seen = hangs || shown.Center().y >= 0;
    if (label->Object().IsActiveSelf() != seen)
        label->Object().SetActive(seen);
}

float CombatWheelSkillIconView::Unit() {
    return RectOf(*upright).ScreenRect().Height() / std::max(RectOf(*upright).Size().y, 1e-3f);
}

Rect CombatWheelSkillIconView::LettersAt(Vec2 at) {
    const Rect area = label->TextArea();
    const Vec2 by = (at - RectOf(*label).AnchoredPosition()) * Unit();
    Rect letters{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2& corner : {area.min, area.max}) {
        const Vec2 pixel = Vec2(label->Object().TransformPoint(Vec3(corner, 0))) + by;
        letters = {glm::min(letters.min, pixel), glm::max(letters.max, pixel)};
    }
    return letters;
}

std::optional<Vec2> CombatWheelSkillIconView::SlidOverIcon(Vec2 over, Vec2 hanging, float belowPivot, float unit,
                                                           const Rect& shown) {
    const float letters = LettersAt(over).Height() / unit;
    const float span = over.y - hanging.y;
    if (!(letters > 0) || !(span > 0))
        return std::nullopt;
    // A quarter of the letters' height at a time, nearest to the place over or under the icon first.
    const int steps = static_cast<int>(std::min(64.0f, std::ceil(span / (letters / 4))));
    for (int near = 1; near <= steps / 2; ++near)
        for (const int step : {near, steps - near}) {
            const Vec2 at(over.x, over.y - span * static_cast<float>(step) / static_cast<float>(steps));
            if (shown.min.y + (at.y - belowPivot) * unit < 0)
                continue;
            if (const std::optional<float> aside = Aside(at, true, true))
                return Vec2(at.x + *aside, at.y);
        }
    return std::nullopt;
}

std::optional<float> CombatWheelSkillIconView::Aside(Vec2 at, bool insideRing, bool withinWedges) {
    const float unit = Unit();
    if (label->TextArea().IsEmpty() || !(unit > 0))
        return 0.0f;
    const Rect letters = LettersAt(at);
    const float gap = nameGap * unit;
    const bool withHub = hub && hub->IsActiveInHierarchy();
    const std::optional<Rect> disc = withHub ? std::optional(RectOf(*hub).ScreenRect()) : std::nullopt;
    const float shift = disc ? SidewaysOutOf(letters, *disc, gap) : 0.0f;
    const Image* const band = ring && ring->IsActiveInHierarchy() ? ring->GetComponent<Image>() : nullptr;
    if (!insideRing || !band)
        return shift / unit;
    RectTransform& edge = RectOf(*ring);
    const float across = edge.GetRect().Width();
    if (!(across > 0))
        return shift / unit;
    const Rect drawn = edge.ScreenRect();
    const Vec2 middle = drawn.Center();
    const float wedgesEnd = drawn.Width() / 2 * (1 - 2 * band->RingWidth() / across);
    const float inner = wedgesEnd - gap;
    // The letters' corner farthest from the middle, up or down, sets how wide the ring is where they stand.
    const float farthest = std::max(std::abs(letters.min.y - middle.y), std::abs(letters.max.y - middle.y));
    if (!(farthest < inner))
        return std::nullopt;
    const float half = std::sqrt(inner * inner - farthest * farthest);
    const float least = middle.x - half - letters.min.x;
    const float most = middle.x + half - letters.max.x;
    if (least > most)
        return std::nullopt;

    // The moves that would put the letters on the hub or, within the wedges, across the lines where they end.
    std::vector<Blocked> blocked;
    if (disc)
        if (const std::optional<Blocked> onHub = OnDisc(letters, *disc, gap))
            blocked.push_back(*onHub);
    Vec2 outward(0);
    float widest = 0;
    if (withinWedges && wedgeHalfAngle && *wedgeHalfAngle < 180) {
        const Vec2 toIcon = RectOf(*upright).ScreenRect().Center() - middle;
        if (glm::length(toIcon) > 1) {
            outward = glm::normalize(toIcon);
            widest = std::cos(glm::radians(*wedgeHalfAngle));
            for (const float side : {-1.0f, 1.0f})
                if (const std::optional<Blocked> line =
                        AcrossLine(letters, middle, middle + Turned(outward, side * *wedgeHalfAngle) * wedgesEnd, gap))
                    blocked.push_back(*line);
        }
    }
    const auto fits = [&](float move) {
        if (move < least - 0.5f || move > most + 0.5f ||
            std::ranges::any_of(blocked, [&](const Blocked& range) { return range.Holds(move); }))
            return false;
        if (outward == Vec2(0))
            return true;
        // Clear of both lines, the letters are within the wedges where their middle is.
        const Vec2 from = letters.Center() + Vec2(move, 0) - middle;
        return glm::length(from) > 0 && glm::dot(glm::normalize(from), outward) >= widest;
    };
    // As near where they stand as they can, moved first as far as the hub asks.
    std::optional<float> kept;
    const auto consider = [&](float move) {
        move = std::clamp(move, least, most);
        if ((!kept || std::abs(move) < std::abs(*kept)) && fits(move))
            kept = move;
    };
    consider(std::clamp(shift, least, most));
    if (!kept || kept != std::clamp(shift, least, most)) {
        consider(0);
        consider(least);
        consider(most);
        for (const Blocked& range : blocked) {
            consider(range.from);
            consider(range.to);
        }
    }
    if (!kept)
        return std::nullopt;
    return *kept / unit;
}

} // namespace tolvaris
