#pragma once

#include "engine/anim/Curve.h"
#include "engine/platform/Math.h"

namespace tolvaris {

/// A vector over time. With three or more keys it eases out of the first and into the last.
class Keyframes {
public:
    /// Reads "seconds: x y z; seconds: x y z", or a constant. One number stands for all three.
    static std::optional<Keyframes> Parse(std::string_view text);

    bool IsEmpty() const { return axes.empty(); }
    /// `fallback` when there are no keys.
    Vec3 Evaluate(float time, Vec3 fallback) const;

private:
    std::vector<Curve> axes;
};

} // namespace tolvaris
