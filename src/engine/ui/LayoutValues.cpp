/*
 * Parses text into insets, anchors and extents. Each Parse gets its numbers through ParseNumbers,
 * which returns an empty list for a bad word, so one check of the count refuses bad, missing and
 * surplus numbers alike. Anchors look through the table of names first. A scene value for both
 * extents skips the parsing and is read as a pair.
 */
#include "engine/ui/LayoutValues.h"

#include "core/Text.h"
#include "engine/scene/SceneBinding.h"

namespace tolvaris {
namespace {

struct NamedAnchor {
    std::string_view name;
    Vec2 min;
    Vec2 max;
};

const NamedAnchor namedAnchors[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},       {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},        {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},          {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},       {"fill", {0, 0}, {1, 1}},
    {"top-fill", {0, 1}, {1, 1}},           {"bottom-fill", {0, 0}, {1, 0}},
    {"left-fill", {0, 0}, {0, 1}},          {"right-fill", {1, 0}, {1, 1}},
    {"fill-x", {0, 0.5f}, {1, 0.5f}},       {"fill-y", {0.5f, 0}, {0.5f, 1}},
};

/// Empty if any word is not a finite number.
std::vector<float> ParseNumbers(std::string_view text) {
    std::vector<float> numbers;
    for (const std::string_view word : SplitWords(text)) {
        const std::optional<float> number = ParseNumber<float>(word);
        if (!number || !std::isfinite(*number))
            return {};
        numbers.push_back(*number);
    }
    return numbers;
}

} // namespace

std::optional<Insets> Insets::Parse(std::string_view text) {
    const std::vector<float> numbers = ParseNumbers(text);
    const size_t count = numbers.size();
    if (count != 1 && count != 2 && count != 4)
        return std::nullopt;
    // Repeats what was given: "4" becomes 4, 4, 4, 4 and "4 8" becomes 4, 8, 4, 8.
    return Insets{numbers[0], numbers[1 % count], numbers[2 % count], numbers[3 % count]};
}

std::optional<Anchor> Anchor::Parse(std::string_view text) {
    // A name puts the pivot halfway between its two points, {0.5, 1} for "top-fill"; numbers leave
    // it at its default.
    for (const auto& [name, min, max] : namedAnchors)
        if (name == text)
            return Anchor{min, max, (min + max) / 2.0f};
    const std::vector<float> numbers = ParseNumbers(text);
    const size_t count = numbers.size();
    if (count != 2 && count != 4)
        return std::nullopt;
    // A point is taken twice: "0 1" makes min and max both {0, 1}, so nothing stretches.
    return Anchor{{numbers[0], numbers[1]}, {numbers[2 % count], numbers[3 % count]}};
}

std::optional<Extent> Extent::Parse(std::string_view text) {
    if (text == "auto")
        return Extent{};
    const std::vector<float> numbers = ParseNumbers(text);
    // The count comes first, since the list may be empty. Zero is a valid extent.
    if (numbers.size() != 1 || numbers[0] < 0)
        return std::nullopt;
    return Extent{numbers[0]};
}

void ReadSceneValue(const SceneValue& value, BothExtents& target) {
    const Vec2 size = ReadAs<Vec2>(value);
    target.width.value = size.x;
    target.height.value = size.y;
}

} // namespace tolvaris
