#include "engine/anim/TurnKeyframes.h"

#include <bit>
#include <limits>

namespace tolvaris {
namespace {

// In FromEuler's order of the axes, which its product follows.
constexpr int yAxis = 1, xAxis = 0, zAxis = 2;

} // namespace

TurnKeyframes::TurnKeyframes(Keyframes keyframes) : degrees(std::move(keyframes)) {
    // Before every key, Keyframes give the first one; without keys, zeros.
    const Vec3 first = Evaluate(-std::numeric_limits<float>::infinity());
    constantTurn = FromEuler(first);
    const std::array<Vec3, 3> axes{Axis::right, Axis::up, Axis::forward};
    for (int axis = 0; axis < 3; ++axis) {
        firstAngles[axis] = first[axis];
        firstTurns[axis] = EulerTurn(first[axis], axes[axis]);
    }
}

std::optional<TurnKeyframes> TurnKeyframes::Parse(std::string_view text) {
    auto keyframes = Keyframes::Parse(text);
    return keyframes ? std::optional(TurnKeyframes(std::move(*keyframes))) : std::nullopt;
}

Quat TurnKeyframes::Turn(float time) const {
    if (degrees.IsConstant())
        return constantTurn;
    const Vec3 angles = Evaluate(time);
    // The same angle, to the bit, gives the same turn: a zero of the other sign does not.
    const auto turn = [&](int axis, Vec3 about) {
        return std::bit_cast<std::uint32_t>(angles[axis]) == std::bit_cast<std::uint32_t>(firstAngles[axis])
                   ? firstTurns[axis]
                   : EulerTurn(angles[axis], about);
    };
    return turn(yAxis, Axis::up) * turn(xAxis, Axis::right) * turn(zAxis, Axis::forward);
}

} // namespace tolvaris
