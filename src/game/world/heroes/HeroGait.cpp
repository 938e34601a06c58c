/*
 * Turns a speed into a gait and a playback rate for the animator, and skips the animator when
 * `told` already holds the same values.
 */
#include "game/world/heroes/HeroGait.h"

#include "engine/anim/Animator.h"

namespace tolvaris {

void HeroGait::UpdateAnimator(Animator& animator, float speed, float standingLimit, std::optional<Told>* told) const {
    // Both limits are exclusive: with 3 and 0.05, a speed of 3 walks, 3.1 runs and 0.05 stands at
    // rate 1.
    const bool runs = speed > walkRunLimit;
    const bool walks = !runs && speed > standingLimit;
    const Told now{.playbackSpeed = runs    ? runSpeedCurve.Evaluate(speed)
                                    : walks ? walkSpeedCurve.Evaluate(speed)
                                            : 1,
                   .runs = runs,
                   .walks = walks};
    if (told && *told == now)
        return;
    if (told)
        *told = now;
    animator.SetSpeed(now.playbackSpeed);
    animator.SetBool("Run", runs);
    animator.SetBool("Walk", walks);
}

} // namespace tolvaris
