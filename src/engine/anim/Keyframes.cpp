#include "engine/anim/Keyframes.h"

#include <algorithm>

namespace tolvaris {

std::optional<Keyframes> Keyframes::Parse(std::string_view text) {
    const auto axes = ParseKeys(text, 3);
    if (axes.empty() || axes.front().empty())
        return std::nullopt;
    Keyframes keyframes;
    const std::size_t count = axes.front().size();
    for (const Curve::Key& key : axes.front())
        keyframes.times.push_back(key.time);
    std::vector<Span>& spans = keyframes.spans;
    spans.resize(count);
    for (int axis = 0; axis < 3; ++axis) {
        const std::vector<Curve::Key>& keys = axes[axis];
        const std::vector<float> slopes = Curve::SlopesThrough(keys, Curve::Ends::Eased);
        for (std::size_t i = 0; i < count; ++i)
            spans[i].from[axis] = keys[i].value;
        // As Curve::Between works them out.
        for (std::size_t i = 0; i + 1 < count; ++i) {
            Span& span = spans[i];
            span.length = keys[i + 1].time - keys[i].time;
            const float rise = keys[i + 1].value - keys[i].value;
            span.rise[axis] = rise;
            span.leave[axis] = slopes[i] * span.length - rise;
            span.arrive[axis] = slopes[i + 1] * span.length - rise;
        }
    }
    return keyframes;
}

std::size_t Keyframes::NextKey(float time) const {
    // A clip's track has a handful of keys. Counting those at or before the time takes no branch that the time
    // decides, which each step of a binary search does, and for keys in rising order it finds the same place, also
    // for a time that is no number.
    constexpr std::size_t fewKeys = 16;
    if (times.size() > fewKeys)
        return static_cast<std::size_t>(std::ranges::upper_bound(times, time) - times.begin());
    std::size_t next = 0;
    for (const float each : times)
        next += !(time < each);
    return next;
}

Vec3 Keyframes::EvaluateKeys(float time) const {
    const std::size_t index = NextKey(time);
    if (index == 0)
        return spans.front().from;
    if (index == times.size())
        return spans.back().from;
    const Span& span = spans[index - 1];
    const float t = (time - times[index - 1]) / span.length;
    Vec3 value;
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = Curve::Bent(t, span.from[axis], span.rise[axis], span.leave[axis], span.arrive[axis]);
    return value;
}

} // namespace tolvaris
