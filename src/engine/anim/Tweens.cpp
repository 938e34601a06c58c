/*
 * Builds the tweens that write an object's position, scale or rotation, or pass a float to a
 * callback. Moves, scales and turns read their start value when they begin, not when they are
 * made. Shakes and punches work out a list of offsets up front and run through it, adding each
 * offset to a rest value that they keep track of. The property names decide what takes over from
 * what: swings have names of their own, so they leave moves and turns running.
 */
#include "engine/anim/Tweens.h"

#include "core/Scheduler.h"
#include "engine/render/Noise.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {
namespace {

// Bits of TweenProperty::channels: 1 for x, 2 for y and 4 for z, hence 7 for all three.
constexpr unsigned onlyX = 1;
constexpr unsigned onlyY = 2;
constexpr unsigned allAxes = 7;

/// One vector of an object's pose. Steps hold the object by plain pointer: its destruction ends them.
struct PoseVector {
    const char* name;
    Vec3 (SceneObject::*get)() const;
    void (SceneObject::*set)(Vec3);
};

// Shares its name with localPosition on purpose: both write the same pose, so a world move takes
// over from a local one and the other way round.
constexpr PoseVector worldPosition{"position", &SceneObject::Position, &SceneObject::SetPosition};
constexpr PoseVector localPosition{"position", &SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
constexpr PoseVector localScale{"scale", &SceneObject::LocalScale, &SceneObject::SetLocalScale};

Tween TweenAxes(TweenTarget target, PoseVector vector, unsigned axes, Vec3 to, float duration) {
    SceneObject* const object = target.object;
    // Read at the beginning for the start value, and again at each write for the axes that this
    // tween leaves alone. With axes = 1, y and z are written back as they are at that moment, so
    // another tween can move them meanwhile.
    const auto get = [=] { return (object->*vector.get)(); };
    const auto set = [=](Vec3 value) {
        (object->*vector.set)(glm::mix(get(), value, glm::bvec3(axes & 1, axes & 2, axes & 4)));
    };
    return TweenValue(target, {object, vector.name, axes}, get, set, to, duration);
}

/// `goal` is asked when the tween begins.
Tween TurnShortestWay(SceneObject* object, Quat (SceneObject::*get)() const, void (SceneObject::*set)(Quat),
                      std::function<Quat()> goal, float duration) {
    // Both ends are fixed when the tween begins, so a delayed turn starts from the rotation of
    // that moment. slerp takes the shorter arc, and normalizing keeps the result a unit quaternion
    // when an ease goes beyond 0 or 1.
    return Tween(object, {object, "rotation"}, duration, [=] {
        return [object, set, from = (object->*get)(), to = goal()](float t) {
            (object->*set)(glm::normalize(glm::slerp(from, to, t)));
        };
    });
}

/// The offsets that a shake or punch passes through at equal intervals, from rest to rest.
using Swings = std::vector<Vec3>;

Swings ShakeSwings(TweenTarget target, const Shake& shake) {
    // A null target has no clock to ask. Its tween will count as killed, so any seed will do.
    NoiseSequence noise(target.object ? static_cast<int>(target.object->Scenes().Clock().FrameCount() % 9973) : 0);
    const int count = std::max(shake.vibrato, 1);
    // Begins with a zero offset, as it ends with one, so the object leaves its rest and returns to
    // it without a jump. A vibrato of 10 makes 12 points.
    Swings swings{Vec3(0)};
    float angle = noise.Between(0, 360);
    for (int i = 0; i < count; ++i) {
        // Half a turn sends the swing back across the rest, give or take the randomness.
        angle += 180 + noise.Between(-shake.randomness, shake.randomness);
        const Vec3 direction(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)),
                             noise.Between(0.4f, 1) * (i % 2 == 0 ? 1.0f : -1.0f));
        // Falls evenly: with 4 swings the reach is 1, 0.75, 0.5 and 0.25 of the strength.
        const float left = 1 - static_cast<float>(i) / static_cast<float>(count);
        // Normalizing after the axes are applied keeps the full reach when some are zero: (0, 0,
        // 1) leaves a swing straight along z.
        swings.push_back(Normalized(direction * shake.axes) * shake.strength * left);
    }
    swings.emplace_back(0);
    return swings;
}

/// `shift` replaces the offset that it applied last by the one given.
Tween Swing(TweenTarget target, std::string name, Swings swings, float duration, std::function<void(Vec3)> shift) {
    // Copying a std::function copies the state of the lambda in it, and the step is copied
    // whenever it is shown. Through the pointer, all copies, and the one that tidies up, share one
    // record of the rest and the last written value.
    const auto shared = std::make_shared<std::function<void(Vec3)>>(std::move(shift));
    const Tween::Step step = [shared, swings = std::move(swings)](float t) {
        // With 12 points, t = 0.5 gives place 5.5, halfway between points 5 and 6. The clamp keeps
        // an overshooting ease inside the list, and the index stops at the last but one so that t
        // = 1 still has a next point.
        const float place = Clamp01(t) * static_cast<float>(swings.size() - 1);
        const std::size_t index = std::min(static_cast<std::size_t>(place), swings.size() - 2);
        (*shared)(glm::mix(swings[index], swings[index + 1], place - static_cast<float>(index)));
    };
    // Step 0 applies a zero offset, which takes the swing off again after a kill or a take-over.
    // Linear easing keeps the swings equally long.
    return Tween(
               target, {target.object, std::move(name)}, duration, [step] { return step; }, [step] { step(0); })
        .SetEase(Ease::Linear);
}

Tween SwingVector(TweenTarget target, PoseVector vector, Swings swings, float duration) {
    auto shift = [object = target.object, vector, rest = Vec3(0), written = Vec3(0)](Vec3 offset) mutable {
        // Along an axis that somebody else has written since, that value is the new rest.
        const Vec3 present = (object->*vector.get)();
        // Where the value is still the one written last, the old rest holds; elsewhere the present
        // value becomes the rest. From rest 5 with offset 1, 6 is written. If a move then sets 8,
        // an offset of -1 gives 7.
        rest = glm::mix(present, rest, glm::equal(present, written));
        (object->*vector.set)(rest + offset);
        // Read back rather than computed, because the comparison is exact and the getter may not
        // return just what was set.
        written = (object->*vector.get)();
    };
    // The suffix keeps a swing from competing with plain tweens of the vector, while a newer swing
    // of it still takes over.
    return Swing(target, std::string(vector.name) + " swing", std::move(swings), duration, shift);
}

} // namespace

Tween TweenFloat(TweenTarget owner, float from, float to, float duration, std::function<void(float)> set,
                 std::string name) {
    // A null target makes the tween compete with none, so unnamed ones run side by side.
    const void* const target = name.empty() ? nullptr : owner.object;
    return TweenValue(owner, {target, std::move(name)}, [from] { return from; }, std::move(set), to, duration);
}

Tween TweenMove(TweenTarget target, Vec3 to, float duration) {
    return TweenAxes(target, worldPosition, allAxes, to, duration);
}

Tween TweenMoveX(TweenTarget target, float to, float duration) {
    // The mask lets x alone through; the copies of `to` in y and z are not written.
    return TweenAxes(target, worldPosition, onlyX, Vec3(to), duration);
}

Tween TweenLocalMove(TweenTarget target, Vec3 to, float duration) {
    return TweenAxes(target, localPosition, allAxes, to, duration);
}

Tween TweenLocalMoveX(TweenTarget target, float to, float duration) {
    return TweenAxes(target, localPosition, onlyX, Vec3(to), duration);
}

Tween TweenLocalMoveY(TweenTarget target, float to, float duration) {
    return TweenAxes(target, localPosition, onlyY, Vec3(to), duration);
}

Tween TweenJump(TweenTarget target, Vec3 to, float height, float duration) {
    SceneObject* const object = target.object;
    return Tween(target, {object, worldPosition.name, allAxes}, duration, [=] {
        return [=, from = object->Position()](float t) {
            // The parabola is 0 at both ends and 1 in the middle: at t = 0.25 it adds 0.75 of the
            // height, at 0.5 all of it.
            object->SetPosition(glm::mix(from, to, t) + Axis::up * (4 * height * t * (1 - t)));
        };
    });
}

Tween TweenScale(TweenTarget target, Vec3 to, float duration) {
    return TweenAxes(target, localScale, allAxes, to, duration);
}

Tween TweenScale(TweenTarget target, float to, float duration) {
    return TweenScale(target, Vec3(to), duration);
}

Tween TweenScaleX(TweenTarget target, float to, float duration) {
    return TweenAxes(target, localScale, onlyX, Vec3(to), duration);
}

Tween TweenRotate(TweenTarget target, Vec3 degrees, float duration) {
    const auto goal = [degrees] { return FromEuler(degrees); };
    return TurnShortestWay(target.object, &SceneObject::Rotation, &SceneObject::SetRotation, goal, duration);
}

Tween TweenLocalRotate(TweenTarget target, Vec3 degrees, float duration, Turn turn) {
    SceneObject* const object = target.object;
    // Angles are blended as plain numbers here: from 350 to 10 it turns back through 340 degrees,
    // where the shortest way takes 20. A goal of 720 makes full turns.
    if (turn == Turn::EveryDegree) {
        const auto get = [object] { return object->LocalEulerAngles(); };
        const auto set = [object](Vec3 angles) { object->SetLocalEulerAngles(angles); };
        return TweenValue(target, {object, "rotation"}, get, set, degrees, duration);
    }
    const auto goal = [degrees] { return FromEuler(degrees); };
    return TurnShortestWay(object, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation, goal, duration);
}

Tween TweenLookAt(TweenTarget target, Vec3 point, float duration) {
    const auto goal = [object = target.object, point] {
        const Vec3 direction = Normalized(point - object->Position());
        // A point at the object's own position gives no direction, so the rotation stays as it is.
        return direction == Vec3(0) ? object->Rotation() : LookRotation(direction);
    };
    return TurnShortestWay(target.object, &SceneObject::Rotation, &SceneObject::SetRotation, goal, duration);
}

Tween ShakePosition(TweenTarget target, float duration, Shake shake) {
    return SwingVector(target, localPosition, ShakeSwings(target, shake), duration);
}

Tween ShakeScale(TweenTarget target, float duration, Shake shake) {
    return SwingVector(target, localScale, ShakeSwings(target, shake), duration);
}

Tween ShakeRotation(TweenTarget target, float duration, Shake shake) {
    auto shift = [object = target.object, rest = Quat(), written = Quat()](Vec3 offset) mutable {
        // Compared as a whole, since a quaternion's components are not separate axes. If anything
        // else turned the object, that rotation becomes the new rest.
        if (object->LocalRotation() != written)
            rest = object->LocalRotation();
        // Multiplied on the right, the offset turns about the object's own axes at rest.
        object->SetLocalRotation(rest * FromEuler(offset));
        written = object->LocalRotation();
    };
    return Swing(target, "rotation swing", ShakeSwings(target, shake), duration, shift);
}

Tween PunchScale(TweenTarget target, Vec3 punch, float duration, int vibrato, float elasticity) {
    const int count = std::max(vibrato, 1);
    Swings swings{Vec3(0)};
    for (int i = 0; i < count; ++i) {
        const float left = 1 - static_cast<float>(i) / static_cast<float>(count);
        // Fades with the square, faster than a shake. With 4 swings and an elasticity of 0.5, the
        // factors are 1, -0.28, 0.25 and -0.03; an elasticity of 0 makes the odd swings stop at
        // the rest.
        swings.push_back(punch * left * left * (i % 2 == 0 ? 1 : -Clamp01(elasticity)));
    }
    swings.emplace_back(0);
    return SwingVector(target, localScale, std::move(swings), duration);
}

} // namespace tolvaris
