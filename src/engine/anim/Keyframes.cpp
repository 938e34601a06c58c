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

std::size_t Keyframes::NextKey(float time) const {
    // A clip's track has a handful of keys. Counting those at or before the time takes no branch that the time
    // decides, which each step of a binary search does, and for keys in rising order it finds the same place, also
    // for a time that is no number.
    constexpr std::size_t fewKeys = 16;
    if (keys.size() > fewKeys)
        return static_cast<std::size_t>(std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin());
    std::size_t next = 0;
    for (const Key& key : keys)
        next += !(time < key.time);
    return next;
}

Vec3 Keyframes::EvaluateKeys(float time) const {
    const std::size_t index = NextKey(time);
    if (index == 0)
        return keys.front().value;
    if (index == keys.size())
        return keys.back().value;
    const Key* const next = &keys[index];
    const Key& previous = keys[index - 1];
    const float span = next->time - previous.time;
    const float t = (time - previous.time) / span;
    Vec3 value;
    for (int axis = 0; axis < 3; ++axis)
        value[axis] =
            Curve::Between(t, span, previous.value[axis], next->value[axis], previous.slope[axis], next->slope[axis]);
    return value;
}

} // namespace tolvaris
