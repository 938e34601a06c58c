/*
 * Turns a condition's text into pairs of name and number once, so that testing it takes only
 * lookups and integer comparisons.
 */
#include "engine/anim/AnimatorController.h"

#include "core/Text.h"

#include <algorithm>

namespace tolvaris {

std::optional<AnimatorCondition> AnimatorCondition::Parse(std::string_view text) {
    AnimatorCondition condition;
    for (const std::string_view alternative : Split(text, '|')) {
        const auto sides = Split(alternative, '=');
        // A bare name asks for 1: "Run|Speed=2" becomes (Run, 1) and (Speed, 2). One malformed
        // alternative rejects the whole text.
        const auto value = sides.size() == 2 ? ParseNumber<int>(Trim(sides[1])) : 1;
        if (sides.empty() || sides.size() > 2 || IsBlank(sides[0]) || !value)
            return std::nullopt;
        condition.alternatives.emplace_back(Trim(sides[0]), *value);
    }
    return condition;
}

bool AnimatorCondition::Holds(const AnimatorParameters& parameters) const {
    return alternatives.empty() || std::ranges::any_of(alternatives, [&](const auto& alternative) {
               // A parameter that was never set reads as 0, so "Run=0" holds from the start.
               return parameters.Get(alternative.first) == alternative.second;
           });
}

bool AnimatorCondition::Mentions(std::string_view parameter) const {
    return std::ranges::any_of(alternatives, [&](const auto& alternative) { return alternative.first == parameter; });
}

} // namespace tolvaris
