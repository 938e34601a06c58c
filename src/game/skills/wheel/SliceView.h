#pragma once

#include "combat/CombatSkill.h"
#include "engine/anim/Tween.h"
#include "engine/render/ShaderValues.h"

namespace tolvaris {

class Image;
struct SkillSliceParameters;

/// One wedge of the wheel. Unturned, it points down from its object.
class SliceView final : public Component {
public:
    /// Takes a hue from the skill's name, until it is given a look.
    void Initialize(const CombatWheelSlice& value);
    /// `groupSize` is the number of slices in the group that this wedge begins, or 0.
    void SetLook(const SkillSliceParameters& look, int groupSize);

    /// Its skill is valid only while whoever built the wheel keeps it.
    const CombatWheelSlice& Slice() const { return slice; }
    bool Shows(const CombatWheelSlice& other) const { return slice.id == other.id && slice.skill == other.skill; }
    const BlueprintPtr<CombatSkillBlueprint>& Blueprint() const { return blueprint; }

    void SetTargetWheelSize(int count) { targetWheelSize = std::max(count, 1); }
    void Resize();
    void ResizeInstant();
    void SetRotation(int index, int count, float offset);

    void TriggerSelectedEffect();
    void SetCooldown(int cooldownTimer, int skillTotalCooldown);
    void SetFocused(bool focused);

private:
    void OnLateUpdate() override;
    ShaderValues& Values() const;
    float Share() const { return 1 / static_cast<float>(targetWheelSize); }

    /// Radially filled, with a shader of its own.
    Ref<Image> background;
    float resizeDuration = 0.5f;
    SCENE_MEMBERS(SliceView, Component, background, resizeDuration)

    CombatWheelSlice slice;
    BlueprintPtr<CombatSkillBlueprint> blueprint;
    Color color;
    int targetWheelSize = 1;
};

} // namespace tolvaris
