#pragma once

#include "engine/anim/Curve.h"

#include <boost/describe/class.hpp>

#include <optional>

namespace tolvaris {

class Animator;

/// How a hero's speed, in world units a second, chooses and paces its animation.
struct HeroGait {
    Curve walkSpeedCurve;
    Curve runSpeedCurve;
    /// Anything faster runs.
    float walkRunLimit = 3;

    /// What an animator was last told.
    struct Told {
        float playbackSpeed = 1;
        bool runs = false;
        bool walks = false;
        bool operator==(const Told&) const = default;
    };

    /// Up to `standingLimit` the hero stands. With `told`, the animator hears only of changes: a crowd of heroes that
    /// stand or keep their pace costs the frame no visit to their animators.
    void UpdateAnimator(Animator& animator, float speed, float standingLimit,
                        std::optional<Told>* told = nullptr) const;
};
BOOST_DESCRIBE_STRUCT(HeroGait, (), (walkSpeedCurve, runSpeedCurve, walkRunLimit))

} // namespace tolvaris
