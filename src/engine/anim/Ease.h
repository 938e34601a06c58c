#pragma once

#include <boost/describe/enum.hpp>

namespace tolvaris {

/// The standard easing functions. After `Linear` they come in threes: in, out, in-out.
// clang-format off
BOOST_DEFINE_ENUM_CLASS(Ease, Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce)
// clang-format on

/// The share of the way done at `time`: exactly 0 up to time 0 and exactly 1 from time 1. Back and elastic eases
/// overshoot in between.
float EvaluateEase(Ease ease, float time);

} // namespace tolvaris
