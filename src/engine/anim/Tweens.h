#pragma once

#include "engine/anim/Tween.h"

// The tweens of an object's pose, and of any value. Durations are seconds.
//
//     co_await TweenScale(root, 1, 0.3f).SetEase(Ease::OutBack);

namespace tolvaris {

/// Moves a float, a vector or a colour from what `get` gives at the beginning to `to`.
template <class T, class Get, class Set>
Tween TweenValue(TweenTarget owner, TweenProperty property, Get get, Set set, T to, float duration) {
    return Tween(owner, std::move(property), duration, [get, set, to]() -> Tween::Step {
        return [set, to, from = T(get())](float t) { set(t == 1 ? to : LerpUnclamped(from, to, t)); };
    });
}

/// Hands the values from `from` to `to` to `set`. With a `name`, it takes over from the owner's tweens of that name.
Tween TweenFloat(TweenTarget owner, float from, float to, float duration, std::function<void(float)> set,
                 std::string name = {});

/// To a point of the world.
Tween TweenMove(TweenTarget target, Vec3 to, float duration);
Tween TweenMoveX(TweenTarget target, float to, float duration);
/// To a point in the parent's space.
Tween TweenLocalMove(TweenTarget target, Vec3 to, float duration);
Tween TweenLocalMoveX(TweenTarget target, float to, float duration);
Tween TweenLocalMoveY(TweenTarget target, float to, float duration);
/// To a point of the world, in one arc that peaks `height` above the straight way.
Tween TweenJump(TweenTarget target, Vec3 to, float height, float duration);

Tween TweenScale(TweenTarget target, Vec3 to, float duration);
Tween TweenScale(TweenTarget target, float to, float duration);
Tween TweenScaleX(TweenTarget target, float to, float duration);

enum class Turn {
    ShortestWay,
    /// Through every degree between the present angles, read as 0 to 360, and the given ones.
    EveryDegree,
};

/// To Euler angles, in the world or in the parent's space.
Tween TweenRotate(TweenTarget target, Vec3 degrees, float duration);
Tween TweenLocalRotate(TweenTarget target, Vec3 degrees, float duration, Turn turn = Turn::ShortestWay);
/// Turns the forward axis toward a point of the world.
Tween TweenLookAt(TweenTarget target, Vec3 point, float duration);

// Shakes and punches fade out, play on top of whatever else moves the object, and leave no trace however they end.

struct Shake {
    /// The first swing's reach, in units or degrees.
    float strength = 1;
    /// The number of swings.
    int vibrato = 10;
    /// How many degrees a swing may stray from going straight back.
    float randomness = 90;
    /// Scales the shake along each axis: (0, 0, 1) keeps a widget's rotation in the screen's plane.
    Vec3 axes{1};
};

Tween ShakePosition(TweenTarget target, float duration, Shake shake);
Tween ShakeRotation(TweenTarget target, float duration, Shake shake);
Tween ShakeScale(TweenTarget target, float duration, Shake shake);
/// Adds `punch` to the scale and springs back. `elasticity`, from 0 to 1, is how far it swings to the other side.
Tween PunchScale(TweenTarget target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

} // namespace tolvaris
