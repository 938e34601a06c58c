#pragma once

#include "engine/anim/Curve.h"
#include "engine/scene/Component.h"

namespace tolvaris {

/// A missile that flies in an arc, facing the way it goes. A copy serves one flight, and its maker destroys it.
class CombatProjectileView final : public Component {
public:
    /// Ends when the hit effect is placed and the missile is hidden.
    Task<> DoSequence(Vec3 from, Vec3 to);

private:
    void LeaveEffect(const Template<>& effect, Vec3 position, Quat rotation) const;

    /// The flight starts a tenth of a second into this.
    float duration = 0.5f;
    Template<> startEffectTemplate;
    Template<> hitEffectTemplate;
    float heightScale = 0;
    Curve heightCurve;
    SCENE_MEMBERS(CombatProjectileView, Component, duration, startEffectTemplate, hitEffectTemplate, heightScale,
                  heightCurve)
};

} // namespace tolvaris
