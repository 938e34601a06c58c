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
/// Between the icon's top and a name put over it, in units.
constexpr float nameGap = 4;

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
    Vec2 wanted = hangs ? hanging : Vec2(hanging.x, height + nameGap + belowPivot);
    wanted.x += AsideOfHub(wanted);
    if (name.AnchoredPosition() != wanted)
        name.SetAnchoredPosition(wanted);
    const bool seen = hangs || shown.Center().y >= 0;
    if (label->Object().IsActiveSelf() != seen)
        label->Object().SetActive(seen);
}

float CombatWheelSkillIconView::AsideOfHub(Vec2 at) {
    if (!hub || !hub->IsActiveInHierarchy())
        return 0;
    RectTransform& name = RectOf(*label);
    const Rect area = label->TextArea();
    const float unit = RectOf(*upright).ScreenRect().Height() / std::max(RectOf(*upright).Size().y, 1e-3f);
    if (area.IsEmpty() || !(unit > 0))
        return 0;
    // The letters where the name is about to stand, upright on the screen.
    const Vec2 by = (at - name.AnchoredPosition()) * unit;
    Rect letters{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2& corner : {area.min, area.max}) {
        const Vec2 pixel = Vec2(label->Object().TransformPoint(Vec3(corner, 0))) + by;
        letters = {glm::min(letters.min, pixel), glm::max(letters.max, pixel)};
    }
    const Rect disc = RectOf(*hub).ScreenRect();
    const Vec2 middle = disc.Center();
    const float radius = disc.Width() / 2 + nameGap * unit;
    const float nearestY = std::clamp(middle.y, letters.min.y, letters.max.y) - middle.y;
    if (std::abs(nearestY) >= radius)
        return 0;
    // The half width that the disc takes at the letters' nearest line.
    const float reach = std::sqrt(radius * radius - nearestY * nearestY);
    const float shift = letters.Center().x < middle.x ? std::min(0.0f, middle.x - reach - letters.max.x)
                                                      : std::max(0.0f, middle.x + reach - letters.min.x);
    return shift / unit;
}

} // namespace tolvaris
