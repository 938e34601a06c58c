/*
 * Draws a wedge as a radially filled image whose shader is fed through the values of its material.
 * Initialize stores the slice and a fallback colour, which SetLook replaces. The wedge's width
 * comes from the target wheel size, so SetTargetWheelSize goes before Resize or ResizeInstant.
 */
#include "game/skills/wheel/SliceView.h"

#include "engine/ui/Image.h"
#include "engine/ui/WidgetTweens.h"
#include "game/skills/CombatSkillVisualViewCollection.h"

namespace tolvaris {
namespace {

constexpr float flashDuration = 0.3f;
constexpr float cooldownDelay = 1.5f;
constexpr float cooldownDuration = 0.5f;

// The same name gives the same hue, from 0 up to but not including 6, with red at 0, green at 2
// and blue at 4: "A" hashes to 65, a hue of 0.039, so a red with a trace of green.
Color ColorOfName(std::string_view name) {
    std::uint32_t hash = 0;
    for (const char c : name)
        hash = hash * 31 + static_cast<unsigned char>(c);
    const float hue = static_cast<float>(hash % 10000) / 10000 * 6;
    return {Clamp01(std::abs(hue - 3) - 1), Clamp01(2 - std::abs(hue - 2)), Clamp01(2 - std::abs(hue - 4)), 1};
}

} // namespace

void SliceView::Initialize(const CombatWheelSlice& value) {
    slice = value;
    blueprint = value.skill->config->blueprint;
    color = ColorOfName(blueprint->name);
    background->SetColor(color);
}

void SliceView::SetLook(const SkillSliceParameters& look, int groupSize) {
    // A copy for this wedge alone: focus, cooldown and rotation are written into the material, and
    // wedges sharing one would overwrite each other's.
    if (look.material)
        background->SetMaterial(std::make_shared<Material>(*look.material));
    Values().SetInt("_WedgeSlices", groupSize);
    color = look.customColor;
    background->SetColor(color);
}

ShaderValues& SliceView::Values() const {
    return background->GetMaterial()->values;
}

void SliceView::Resize() {
    TweenFill(background, Share(), resizeDuration);
    // Half the wedge's width centres it on its direction: of 8 slices, each fills 45 degrees and
    // is turned by 22.5.
    TweenLocalRotate(background, {0, 0, 180 * Share()}, resizeDuration);
}

void SliceView::ResizeInstant() {
    background->SetFillAmount(Share());
    background->Object().SetLocalEulerAngles({0, 0, 180 * Share()});
}

void SliceView::SetRotation(int index, int count, float offset) {
    const float turns = (static_cast<float>(index) + offset) / static_cast<float>(std::max(count, 1));
    Object().SetLocalEulerAngles({0, 0, turns * 360});
}

void SliceView::TriggerSelectedEffect() {
    // From its own colour, or a flash that interrupts another would leave the wedge pale.
    background->SetColor(color);
    TweenColor(background, Color::White(), flashDuration).SetLoops(2, LoopType::Yoyo);
}

void SliceView::SetCooldown(int cooldownTimer, int skillTotalCooldown) {
    const auto get = [this] { return Values().GetFloat("_cooldown"); };
    const auto set = [this](float share) { Values().SetFloat("_cooldown", share); };
    if (skillTotalCooldown == 0)
        return set(0);
    const float left = static_cast<float>(cooldownTimer) / static_cast<float>(skillTotalCooldown);
    TweenValue(this, {this, "cooldown"}, get, set, left, cooldownDuration).SetDelay(cooldownDelay);
}

void SliceView::SetFocused(bool focused) {
    Values().SetInt("_Focused", focused ? 1 : 0);
}

void SliceView::OnLateUpdate() {
    // Read anew each time, since a turn of the wheel changes the wedge's world angle without a
    // call here.
    Values().SetFloat("_Rotation", background->Object().EulerAngles().z);
}

} // namespace tolvaris
