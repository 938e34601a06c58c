#include "engine/anim/Ease.h"

#include "engine/platform/Math.h"

#include <array>
#include <cmath>

namespace tolvaris {
namespace {

float Elastic(float t) {
    constexpr float period = 0.3f;
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * pi / period);
}

float Back(float t) {
    constexpr float overshoot = 1.70158f;
    return t * t * ((overshoot + 1) * t - overshoot);
}

/// Four parabolic arcs, each a quarter as high as the next.
float Bounce(float t) {
    const float x = (1 - t) * 2.75f;
    const auto arc = [x](float centre, float height) { return height - (x - centre) * (x - centre); };
    if (x < 1)
        return arc(0, 1);
    if (x < 2)
        return arc(1.5f, 1.0f / 4);
    return x < 2.5f ? arc(2.25f, 1.0f / 16) : arc(2.625f, 1.0f / 64);
}

/// The "in" form of each family, in the order of the enumeration. The other two forms are its mirror images.
constexpr std::array<float (*)(float), 10> families = {
    [](float t) { return 1 - std::cos(t * pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    Elastic,
    Back,
    Bounce,
};

} // namespace

float EvaluateEase(Ease ease, float time) {
    if (time <= 0)
        return 0;
    if (time >= 1)
        return 1;
    if (ease <= Ease::Linear || ease > Ease::InOutBounce)
        return time;

    const auto index = static_cast<std::size_t>(ease) - 1;
    const auto in = families[index / 3];
    switch (index % 3) {
    case 0: return in(time);
    case 1: return 1 - in(1 - time);
    default: return time < 0.5f ? in(2 * time) / 2 : 1 - in(2 - 2 * time) / 2;
    }
}

} // namespace tolvaris
