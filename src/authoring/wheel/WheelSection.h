#pragma once

#include "core/Task.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace tolvaris {

/// A piece of the 3D wheel: an arc around its object's vertical axis, centred on +z, which its shader bends to fit.
class WheelSection final : public Component {
public:
    /// The degrees that the mesh covers as it is modelled.
    float angle = 0;
    /// How far the mesh is turned as it is modelled.
    float offset = 0;

    void Configure(float adjustedAngle, Color sliceColor);

    bool IsOnCooldown() const { return onCooldown; }
    /// The state changes at once; the shader's `_Cooldown` follows in 50 steps.
    void SetOnCooldown(bool on);

private:
    Task<> FadeCooldown(float from, float to);

    MaterialPtr adjustMaterial;
    SCENE_MEMBERS(WheelSection, Component, angle, offset, adjustMaterial)

    bool onCooldown = false;
};

} // namespace tolvaris
