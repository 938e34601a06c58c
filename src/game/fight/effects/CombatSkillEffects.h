#pragma once

#include "core/Task.h"
#include "engine/platform/Math.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

// Self-contained ways to show a skill, for a playback that has no timeline to follow.

namespace tolvaris {

class Animator;
class CombatProjectileView;
class CombatUnitDirector;
class CombatUnitView;
class SceneManager;
class Texture;

struct CombatSkillEffectInput {
    Ref<CombatUnitView> source;
    std::vector<Ref<CombatUnitView>> targets;
};

/// The animator and the director are optional. The waits are game time.
struct CombatSkillAnimationInput {
    Ref<Animator> animator;
    Ref<CombatUnitDirector> director;
    std::string directorGroupKey;
    std::string animationTriggerKey;
    int animationStartWaitMs = 0;
    int animationEndWaitMs = 0;
};

struct CombatSkillEffectStyleInput {
    std::vector<Color> colors;
    std::vector<std::shared_ptr<Texture>> textures;
};

class CombatSkillEffect : public RefCounted {
public:
    virtual Task<> TriggerEffect(CombatSkillEffectInput effectInput, CombatSkillAnimationInput animationInput,
                                 CombatSkillEffectStyleInput styleInput) = 0;

protected:
    /// Set and reset the trigger, if there is an animator, and wait either way.
    static Task<> AnimationStart(Animator* animator, const std::string& triggerKey, int waitMs);
    static Task<> AnimationEnd(Animator* animator, const std::string& triggerKey, int waitMs);
};

/// Lunges toward the first target and ends at the strike. Without a target it shows nothing.
class MeleeSkillEffect final : public CombatSkillEffect {
public:
    Task<> TriggerEffect(CombatSkillEffectInput effectInput, CombatSkillAnimationInput animationInput,
                         CombatSkillEffectStyleInput styleInput) override;
};

/// Jumps back after a lunge.
class MeleeSkillReturnEffect final : public CombatSkillEffect {
public:
    Task<> TriggerEffect(CombatSkillEffectInput effectInput, CombatSkillAnimationInput animationInput,
                         CombatSkillEffectStyleInput styleInput) override;
};

/// One projectile from the fighter to each target.
class FireProjectileSkillEffect : public CombatSkillEffect {
public:
    Task<> TriggerEffect(CombatSkillEffectInput effectInput, CombatSkillAnimationInput animationInput,
                         CombatSkillEffectStyleInput styleInput) final;

    Template<CombatProjectileView> projectile;
    /// One after the other, and not as a volley.
    bool awaitIndividual = false;

private:
    virtual Vec3 StartPoint(Vec3 source, Vec3 /*target*/) const { return source; }
    Task<> FireProjectile(SceneManager* scenes, Vec3 source, Vec3 target);
};

/// One projectile falling onto each target.
class FireMeteorSkillEffect final : public FireProjectileSkillEffect {
    Vec3 StartPoint(Vec3 /*source*/, Vec3 target) const override { return target + Vec3(0, 10, 0); }
};

} // namespace tolvaris
