#pragma once

#include "engine/anim/Curve.h"
#include "engine/platform/Math.h"

namespace tolvaris {

/// A vector over time. With three or more keys it eases out of the first and into the last, each axis as a Curve
/// with eased ends would. The three axes share their keys' times, and the keys lie side by side, each with its values
/// and slopes, so that a crowd posed from the same clip reads a few lines for each track.
class Keyframes {
public:
    /// Reads "seconds: x y z; seconds: x y z", or a constant. One number stands for all three.
    static std::optional<Keyframes> Parse(std::string_view text);

    bool IsEmpty() const { return keys.empty(); }
    /// Whether it gives the same vector at every time (or the fallback, without keys).
    bool IsConstant() const { return keys.size() <= 1; }
    /// `fallback` when there are no keys.
    Vec3 Evaluate(float time, Vec3 fallback) const { return keys.empty() ? fallback : EvaluateKeys(time); }

private:
    struct Key {
        float time = 0;
        Vec3 value{0};
        Vec3 slope{0};
    };

    Vec3 EvaluateKeys(float time) const;
    /// The place of the first key after `time`, or the number of keys: where upper_bound would find it.
    std::size_t NextKey(float time) const;

    std::vector<Key> keys;
};

} // namespace tolvaris
