/*
 * Parses colour keys from text and blends between them. Parse keeps the places strictly rising,
 * and Evaluate relies on that for its binary search and for never dividing by a zero distance.
 */
#include "game/art/gradients/Gradient.h"

#include "core/Text.h"

#include <algorithm>

namespace tolvaris {

std::optional<Gradient> Gradient::Parse(std::string_view text) {
    Gradient gradient;
    for (const std::string_view key : Split(text, ';')) {
        const auto sides = Split(key, ':');
        if (sides.size() != 2)
            return std::nullopt;
        const auto place = ParseNumber<float>(Trim(sides[0]));
        const auto color = Color::Parse(Trim(sides[1]));
        // The negated comparison refuses a repeated place as well as a falling one.
        if (!place || !color || (!gradient.keys.empty() && !(*place > gradient.keys.back().place)))
            return std::nullopt;
        gradient.keys.push_back({*place, *color});
    }
    return gradient;
}

Color Gradient::Evaluate(float place) const {
    if (keys.empty())
        return Color::White();
    // Finds the first key beyond `place`. With keys at 0, 0.5 and 1, a place of 0.75 lies between
    // the last two and blends them half and half; places outside the keys take the nearest end
    // colour.
    const auto next = std::ranges::upper_bound(keys, place, {}, &Key::place);
    if (next == keys.begin())
        return next->color;
    const Key& previous = *(next - 1);
    if (next == keys.end())
        return previous.color;
    return Lerp(previous.color, next->color, InverseLerp(previous.place, next->place, place));
}

void Gradient::Sample(std::span<Color32> pixels) const {
    // Four pixels sample 0.125, 0.375, 0.625 and 0.875, so the exact ends are never read.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = ToColor32(Evaluate((static_cast<float>(i) + 0.5f) / static_cast<float>(pixels.size())));
}

} // namespace tolvaris
