#pragma once

#include "engine/anim/Curve.h"
#include "engine/platform/Math.h"

namespace tolvaris {

/// A vector over time. With three or more keys it eases out of the first and into the last, each axis as a Curve
/// with eased ends would. The three axes share their keys' times. The times lie together, apart from what each span
/// between two keys gives whatever the time, so that a sample counts through one line of times and reads one span.
class Keyframes {
public:
    /// Reads "seconds: x y z; seconds: x y z", or a constant. One number stands for all three.
    static std::optional<Keyframes> Parse(std::string_view text);

    bool IsEmpty() const { return times.empty(); }
    /// Whether it gives the same vector at every time (or the fallback, without keys).
    bool IsConstant() const { return times.size() <= 1; }
    /// `fallback` when there are no keys.
    Vec3 Evaluate(float time, Vec3 fallback) const { return times.empty() ? fallback : EvaluateKeys(time); }

private:
    /// From one key toward the next, as Curve::Between works it out from the two keys: the last key's has only its
    /// value.
    struct Span {
        Vec3 from{0};
        float length = 0;
        Vec3 rise{0};
        Vec3 leave{0};
        Vec3 arrive{0};
    };

    Vec3 EvaluateKeys(float time) const;
    /// The place of the first key after `time`, or the number of keys: where upper_bound would find it.
    std::size_t NextKey(float time) const;

    std::vector<float> times;
    /// One a key.
    std::vector<Span> spans;
};

} // namespace tolvaris
