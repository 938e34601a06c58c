/*
 * Shows skills by moving fighters, setting animator triggers and launching projectiles, each as a
 * task that ends when its part of the show is over. A melee attack is split in two:
 * MeleeSkillEffect goes out and stops at the strike, and MeleeSkillReturnEffect has to follow to
 * bring the fighter back. With a director both wait for its signals; without one they move the
 * fighter's visual root themselves, with or without an animator.
 */
#include "game/fight/effects/CombatSkillEffects.h"

#include "core/Waits.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/SceneManager.h"
#include "game/fight/effects/CombatProjectileView.h"
#include "game/fight/units/CombatUnitDirector.h"
#include "game/fight/units/CombatUnitView.h"

namespace tolvaris {
namespace {

constexpr float lungeShare = 0.4f;
constexpr float lungeSeconds = 0.3f;

// A wait of zero or less gives an empty task and starts no timer; 600 gives 0.6 seconds.
Task<> DelayMs(int milliseconds) {
    return milliseconds > 0 ? Delay(milliseconds / 1000.0) : Task<>();
}

} // namespace

// Not a coroutine: the trigger is set during the call itself, and only the wait is left to the
// returned task.
Task<> CombatSkillEffect::AnimationStart(Animator* animator, const std::string& triggerKey, int waitMs) {
    if (animator)
        animator->SetTrigger(triggerKey);
    return DelayMs(waitMs);
}

Task<> CombatSkillEffect::AnimationEnd(Animator* animator, const std::string& triggerKey, int waitMs) {
    if (animator)
        animator->ResetTrigger(triggerKey);
    return DelayMs(waitMs);
}

Task<> MeleeSkillEffect::TriggerEffect(CombatSkillEffectInput effectInput, CombatSkillAnimationInput animationInput,
                                       CombatSkillEffectStyleInput /*styleInput*/) {
    if (effectInput.targets.empty())
        co_return;
    CombatUnitView& source = *effectInput.source;
    const Vec3 start = source.Object().Position();
    // Covers 40 percent of the way along the ground and leaves height out: a target 5 units away
    // on x gives a lunge of 2.
    const Vec3 lunge = (effectInput.targets.front()->Object().Position() - start) * Vec3(lungeShare, 0, lungeShare);

    if (CombatUnitDirector* const director = animationInput.director) {
        // With no distance to cover there is no direction to turn to.
        if (lunge != Vec3(0))
            co_await TweenLookAt(source, start + lunge, 0.25f);
        director->Play(animationInput.directorGroupKey, source, glm::length(lunge));
        co_await director->WaitForEffectTriggerSignal();
        co_return;
    }

    Animator* const animator = animationInput.animator;
    if (animator) {
        animator->SetBool("AttackRun", true);
        co_await DelayMs(100);
    }
    // Moves the visual root and not the unit's object, so the object's position still marks the
    // fighter's place and the return can simply go to local zero.
    co_await TweenMove(source.VisualRoot(), start + lunge, lungeSeconds);
    if (animator) {
        animator->SetInt("AttackVariation", 1);
        co_await AnimationStart(animator, "Attack", 600);
    }
}

Task<> MeleeSkillReturnEffect::TriggerEffect(CombatSkillEffectInput effectInput,
                                             CombatSkillAnimationInput animationInput,
                                             CombatSkillEffectStyleInput /*styleInput*/) {
    if (animationInput.director)
        co_return co_await animationInput.director->WaitForNextTurnSignal();

    Animator* const animator = animationInput.animator;
    if (animator)
        animator->SetTrigger("JumpBack");
    co_await TweenLocalMove(effectInput.source->VisualRoot(), Vec3(0), lungeSeconds);
    if (animator) {
        // The run flag is cleared only on arrival, and the trigger is reset so that an unused one
        // cannot start a late jump.
        animator->SetBool("AttackRun", false);
        animator->ResetTrigger("JumpBack");
    }
}

Task<> FireProjectileSkillEffect::TriggerEffect(CombatSkillEffectInput effectInput,
                                                CombatSkillAnimationInput animationInput,
                                                CombatSkillEffectStyleInput /*styleInput*/) {
    if (!projectile)
        co_return;
    const SceneObject& source = effectInput.source->Object();
    const std::string& trigger = animationInput.animationTriggerKey;
    // With no targets the start and end animations still play, with their waits.
    co_await AnimationStart(animationInput.animator, trigger, animationInput.animationStartWaitMs);

    std::vector<Task<>> flights;
    for (const Ref<CombatUnitView>& target : effectInput.targets) {
        const Vec3 end = target->Object().Position();
        flights.push_back(FireProjectile(&source.Scenes(), StartPoint(source.Position(), end), end));
        if (awaitIndividual)
            co_await flights.back();
    }
    // The end animation waits for the last flight to finish, also when the projectiles fly
    // together.
    co_await WhenAll(std::move(flights));
    co_await AnimationEnd(animationInput.animator, trigger, animationInput.animationEndWaitMs);
}

// The hit effect is a separate object, so it outlives the missile destroyed here.
Task<> FireProjectileSkillEffect::FireProjectile(SceneManager* scenes, Vec3 source, Vec3 target) {
    const Ref<CombatProjectileView> copy = scenes->Instantiate(projectile);
    co_await copy->DoSequence(source, target);
    copy->Object().Destroy();
}

} // namespace tolvaris
