#include "engine/anim/Keyframes.h"

#include <algorithm>

namespace tolvaris {

std::optional<Keyframes> Keyframes::Parse(std::string_view text) {
    const auto axes = ParseKeys(text, 3);
    if (axes.empty() || axes.front().empty())
        return std::nullopt;
    Keyframes keyframes;
    keyframes.keys.resize(axes.front().size());
    for (int axis = 0; axis < 3; ++axis) {
        const std::vector<float> slopes = Curve::SlopesThrough(axes[axis], Curve::Ends::Eased);
        for (std::size_t i = 0; i < slopes.size(); ++i) {
            Key& key = keyframes.keys[i];
            key.time = axes[axis][i].time;
            key.value[axis] = axes[axis][i].value;
            key.slope[axis] = slopes[i];
        }
    }
    return keyframes;
}

Vec3 Keyframes::Evaluate(float time, Vec3 fallback) const {
    if (keys.empty())
        return fallback;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
        return keys.front().value;
    if (next == keys.end())
        return keys.back().value;
    const Key& previous = *(next - 1);
    const float span = next->time - previous.time;
    const float t = (time - previous.time) / span;
    Vec3 value;
    for (int axis = 0; axis < 3; ++axis)
        value[axis] =
            Curve::Between(t, span, previous.value[axis], next->value[axis], previous.slope[axis], next->slope[axis]);
    return value;
}

} // namespace tolvaris
