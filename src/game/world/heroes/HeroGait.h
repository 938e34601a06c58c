#pragma once

#include "engine/anim/Curve.h"

#include <boost/describe/class.hpp>

namespace tolvaris {

class Animator;

/// How a hero's speed, in world units a second, chooses and paces its animation.
struct HeroGait {
    Curve walkSpeedCurve;
    Curve runSpeedCurve;
    /// Anything faster runs.
    float walkRunLimit = 3;

    /// Up to `standingLimit` the hero stands.
    void UpdateAnimator(Animator& animator, float speed, float standingLimit) const;
};
BOOST_DESCRIBE_STRUCT(HeroGait, (), (walkSpeedCurve, runSpeedCurve, walkRunLimit))

} // namespace tolvaris
