#pragma once

#include "engine/anim/Keyframes.h"

#include <array>

namespace tolvaris {

/// Angles about x, y and z over time, in degrees, as Keyframes, and the turn that they make, as FromEuler makes it.
/// Most joints of a crowd's clips hold at least one axis at the angle of their first key, or have one key or none:
/// those axes' turns, and the whole turn of a track without two keys, are made once when it is read.
class TurnKeyframes {
public:
    TurnKeyframes() : TurnKeyframes(Keyframes()) {}

    /// As Keyframes::Parse.
    static std::optional<TurnKeyframes> Parse(std::string_view text);

    bool IsEmpty() const { return degrees.IsEmpty(); }
    bool IsConstant() const { return degrees.IsConstant(); }
    /// Zero angles when there are no keys.
    Vec3 Evaluate(float time) const { return degrees.Evaluate(time, Vec3(0)); }
    /// FromEuler(Evaluate(time)), to the bit.
    Quat Turn(float time) const;

private:
    explicit TurnKeyframes(Keyframes keyframes);

    /// The turn of a track without two keys.
    Quat constantTurn;
    /// The angle of the first key about each axis, and the turn about that axis by it.
    std::array<float, 3> firstAngles{};
    std::array<Quat, 3> firstTurns;
    Keyframes degrees;
};

} // namespace tolvaris
