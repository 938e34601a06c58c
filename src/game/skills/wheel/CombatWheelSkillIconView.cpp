#include "game/skills/wheel/CombatWheelSkillIconView.h"

#include "combat/CombatSkill.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetTweens.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

constexpr float dimDuration = 0.5f;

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
}

} // namespace tolvaris
