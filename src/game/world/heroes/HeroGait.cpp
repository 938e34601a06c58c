#include "game/world/heroes/HeroGait.h"

#include "engine/anim/Animator.h"

namespace tolvaris {

void HeroGait::UpdateAnimator(Animator& animator, float speed, float standingLimit) const {
    const bool runs = speed > walkRunLimit;
    const bool walks = !runs && speed > standingLimit;
    animator.SetSpeed(runs ? runSpeedCurve.Evaluate(speed) : walks ? walkSpeedCurve.Evaluate(speed) : 1);
    animator.SetBool("Run", runs);
    animator.SetBool("Walk", walks);
}

} // namespace tolvaris
