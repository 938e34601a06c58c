/*
 * Reads curves from text and samples them. Slopes are worked out once, when a curve is built from
 * keys, so that a sample only has to find its span and blend the two keys around it. A curve
 * without keys samples its ease instead.
 */
#include "engine/anim/Curve.h"

#include "core/Enum.h"
#include "core/Errors.h"
#include "core/Text.h"

#include <algorithm>
#include <cmath>

namespace tolvaris {
namespace {

float SlopeBetween(const Curve::Key& a, const Curve::Key& b) {
    return (b.value - a.value) / (b.time - a.time);
}

// Refuses infinities and NaN. A NaN time would otherwise pass the test for rising times in
// ParseKeys, since comparing with it is false.
std::optional<float> ParseFinite(std::string_view text) {
    const auto number = ParseNumber<float>(Trim(text));
    return number && std::isfinite(*number) ? number : std::nullopt;
}

} // namespace

Curve::Curve(std::vector<Key> points, Ends ends) : keys(std::move(points)) {
    // Equal times are refused too: they would make a span of no length, by which SlopeBetween and
    // Evaluate divide.
    if (keys.empty() || std::ranges::adjacent_find(keys, std::greater_equal(), &Key::time) != keys.end())
        throw ArgumentError("A curve needs keys with rising times");
    slopes = SlopesThrough(keys, ends);
}

std::vector<float> Curve::SlopesThrough(const std::vector<Key>& keys, Ends ends) {
    std::vector<float> slopes(keys.size());
    if (keys.empty())
        return slopes;
    const std::size_t last = keys.size() - 1;
    for (std::size_t i = 1; i < last; ++i) {
        // The harmonic mean of the neighbouring slopes is small enough never to overshoot.
        const float before = SlopeBetween(keys[i - 1], keys[i]);
        const float after = SlopeBetween(keys[i], keys[i + 1]);
        // Slopes of 1 and 3 give 2 * 1 * 3 / 4 = 1.5. Where the curve turns or one side is flat,
        // the product is not positive and the key is level, which also keeps opposite slopes from
        // dividing by zero.
        slopes[i] = before * after > 0 ? 2 * before * after / (before + after) : 0;
    }
    // Two keys are joined by a straight line whatever `ends` says. Otherwise eased ends keep the
    // slope of 0 they were created with, as does a single key.
    if (last == 1 || (last > 1 && ends == Ends::Straight)) {
        slopes[0] = SlopeBetween(keys[0], keys[1]);
        slopes[last] = SlopeBetween(keys[last - 1], keys[last]);
    }
    return slopes;
}

std::optional<Curve> Curve::Parse(std::string_view text) {
    if (const auto ease = ParseEnum<Ease>(Trim(text)))
        return Curve(*ease);
    auto keys = ParseKeys(text, 1);
    return keys.empty() ? std::nullopt : std::optional(Curve(std::move(keys.front())));
}

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return EvaluateEase(ease, time);
    // The first key strictly after `time`, so a time exactly on a key starts the span that follows
    // it, with `t` at 0. Past the two returns below, a key lies on either side.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
        return keys.front().value;
    if (next == keys.end())
        return keys.back().value;

    const auto index = static_cast<std::size_t>(next - keys.begin());
    const Key& previous = keys[index - 1];
    const float span = next->time - previous.time;
    const float t = (time - previous.time) / span;
    return Between(t, span, previous.value, next->value, slopes[index - 1], slopes[index]);
}

std::vector<std::vector<Curve::Key>> ParseKeys(std::string_view text, std::size_t columns) {
    std::vector<std::vector<Curve::Key>> keys(columns);
    for (const std::string_view key : Split(text, ';')) {
        const std::size_t colon = key.find(':');
        const bool hasTime = colon != std::string_view::npos;
        const auto time = ParseFinite(hasTime ? key.substr(0, colon) : "0");
        const auto values = SplitWords(hasTime ? key.substr(colon + 1) : key);
        // The first column speaks for all, as each key adds one entry to every column. A key
        // without a time counts as 0, so it cannot follow one at 0 or later.
        if (!time || (!keys[0].empty() && *time <= keys[0].back().time))
            return {};
        if (values.size() != 1 && values.size() != columns)
            return {};
        for (std::size_t column = 0; column < columns; ++column) {
            // With a single value the remainder is always 0, so "1: 5" puts 5 in every column.
            const auto value = ParseFinite(values[column % values.size()]);
            if (!value)
                return {};
            keys[column].push_back({*time, *value});
        }
    }
    return keys;
}

} // namespace tolvaris
