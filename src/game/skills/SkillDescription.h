#pragma once

#include "domain/Forward.h"

#include <string>

namespace tolvaris {

/// What a buff's link is named, before the buff's id.
inline constexpr std::string_view buffLinkPrefix = "BuffId";

/// The markup around the buff names and powers of a description.
struct SkillDescriptionStyling {
    std::string positiveBuffPrefix;
    std::string negativeBuffPrefix;
    std::string buffSuffix;
    bool buffLink = false;
    std::string powerPrefix;
    std::string powerSuffix;
    std::string globalPrefix;
    std::string globalSuffix;
};

/// Fills in a skill's description: `{buff0}` is the first buff that it applies, `{power1-0}` the first power of its
/// second step in per cent, and `{damage0}` what its first step deals with these stats.
/// The first placeholder that cannot be filled stays as written, and so does everything after it.
std::string EvaluateSkillDescription(const CombatSkillBlueprint& skill, const IBlueprintProvider& blueprintProvider,
                                     const SkillDescriptionStyling& styling, const IStatsCalculator& statsCalculator,
                                     const Stats& stats, int heroLevel);

} // namespace tolvaris
