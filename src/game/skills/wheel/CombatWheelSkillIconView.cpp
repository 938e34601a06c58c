#include "game/skills/wheel/CombatWheelSkillIconView.h"

#include "combat/CombatSkill.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetTweens.h"

#include <fmt/format.h>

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
    KeepNameOnScreen();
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
    // From the box's lower edge up to the pivot of the name.
    const float belowPivot = name.Pivot().y * name.Size().y;
    const bool hangs = shown.min.y + (hangingOffset->y - belowPivot) * unit >= 0;
    const Vec2 wanted = hangs ? *hangingOffset : Vec2(hangingOffset->x, height + nameGap + belowPivot);
    if (name.AnchoredPosition() != wanted)
        name.SetAnchoredPosition(wanted);
    const bool seen = hangs || shown.Center().y >= 0;
    if (label->Object().IsActiveSelf() != seen)
        label->Object().SetActive(seen);
}

} // namespace tolvaris
