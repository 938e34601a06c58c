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

namespace tolvaris {
namespace {

constexpr float dimDuration = 0.5f;
/// Between the icon's top and a name put over it, and between a name and the hub or the ring, in units.
constexpr float nameGap = 4;

/// How far `letters` move sideways, away from the middle of the round `disc`, to keep `gap` clear of it; 0 where they
/// are clear of it already.
float SidewaysOutOf(const Rect& letters, const Rect& disc, float gap) {
    const Vec2 middle = disc.Center();
    const float radius = disc.Width() / 2 + gap;
    const float nearestY = std::clamp(middle.y, letters.min.y, letters.max.y) - middle.y;
    if (std::abs(nearestY) >= radius)
        return 0;
    // The half width that the disc takes at the letters' nearest line.
    const float reach = std::sqrt(radius * radius - nearestY * nearestY);
    return letters.Center().x < middle.x ? std::min(0.0f, middle.x - reach - letters.max.x)
                                         : std::max(0.0f, middle.x + reach - letters.min.x);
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
    // where the ring leaves it no room under it, or only further aside, across into the next skill's wedges. Where
    // neither is clear of both the hub and the ring, as authored, clear of the hub alone.
    Vec2 wanted = hangs ? hanging : over;
    std::optional<float> aside = Aside(wanted, true);
    if (hangs)
        if (const std::optional<float> overAside = Aside(over, true);
            overAside && (!aside || std::abs(*overAside) < std::abs(*aside))) {
            wanted = over;
            aside = overAside;
        }
    wanted.x += aside ? *aside : Aside(wanted, false).value_or(0);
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

std::optional<float> CombatWheelSkillIconView::Aside(Vec2 at, bool insideRing) {
    const float unit = Unit();
    if (label->TextArea().IsEmpty() || !(unit > 0))
        return 0.0f;
    const Rect letters = LettersAt(at);
    const bool withHub = hub && hub->IsActiveInHierarchy();
    const auto fromHub = [&](const Rect& placed) {
        return withHub ? SidewaysOutOf(placed, RectOf(*hub).ScreenRect(), nameGap * unit) : 0.0f;
    };
    const float shift = fromHub(letters);
    const Image* const band = ring && ring->IsActiveInHierarchy() ? ring->GetComponent<Image>() : nullptr;
    if (!insideRing || !band)
        return shift / unit;
    RectTransform& edge = RectOf(*ring);
    const float across = edge.GetRect().Width();
    if (!(across > 0))
        return shift / unit;
    const Rect drawn = edge.ScreenRect();
    const Vec2 middle = drawn.Center();
    const float inner = drawn.Width() / 2 * (1 - 2 * band->RingWidth() / across) - nameGap * unit;
    // The letters' corner farthest from the middle, up or down, sets how wide the ring is where they stand.
    const float farthest = std::max(std::abs(letters.min.y - middle.y), std::abs(letters.max.y - middle.y));
    if (!(farthest < inner))
        return std::nullopt;
    const float half = std::sqrt(inner * inner - farthest * farthest);
    const float least = middle.x - half - letters.min.x;
    const float most = middle.x + half - letters.max.x;
    if (least > most)
        return std::nullopt;
    const float kept = std::clamp(shift, least, most);
    if (std::abs(fromHub({letters.min + Vec2(kept, 0), letters.max + Vec2(kept, 0)})) > 0.5f)
        return std::nullopt;
    return kept / unit;
}

} // namespace tolvaris
