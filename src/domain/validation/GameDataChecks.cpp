/*
 * Turns faults in the game data into a single exception. Required lists, record rules and the
 * start position are checked in that order, and each stage runs only if the one before found
 * nothing. All stages share one list of findings, which is logged in full and then shortened for
 * the error text. The check of a hero class stands apart and throws at its first fault.
 */
#include "domain/validation/GameDataChecks.h"

#include "core/Log.h"
#include "domain/Blueprints.h"
#include "domain/validation/BlueprintValidationContext.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

/// How many findings the error's text repeats; the log has them all.
constexpr std::size_t findingsInError = 3;

/// The lists without which there is no hero to play or no world to stand in.
template <class... T>
void RequireRecords(const BlueprintCollection& collection, std::vector<std::string>& findings) {
    (
        [&] {
            // The fold over the comma operator runs this once per type, in the order of the
            // template arguments, so the findings keep that order.
            if (collection.ListOf<T>().empty())
                findings.push_back(fmt::format("There is no {}.", BlueprintTraits<T>::typeName));
        }(),
        ...);
}

// Must run after the rules have passed: building the provider throws on duplicate ids, and nothing
// here catches that.
void FindMissingStart(const BlueprintCollection& collection, std::vector<std::string>& findings) {
    const BlueprintProvider provider(collection);
    const auto start = provider.GetConfig(ConfigBlueprint::Hero_StartPosition);
    const std::int64_t zone = start->GetId(0, 0);
    // A lookup that finds nothing yields a record with id 0, not null, so the id tells whether the
    // configuration exists.
    if (start->id == 0)
        findings.push_back(fmt::format("There is no configuration {}.", ConfigBlueprint::Hero_StartPosition));
    else if (provider.Get(Id<ZoneBlueprint>(zone))->id == 0)
        findings.push_back(fmt::format("The start position lies in zone {}, which does not exist.", zone));
}

} // namespace

void RequireSoundGameData(const BlueprintCollection& collection) {
    // A missing list explains the broken references to it, so it is told first.
    std::vector<std::string> findings;
    RequireRecords<BaseStatsBlueprint, CurrencyBlueprint, ZoneBlueprint, AreaBlueprint, ProgressionBlueprint,
                   PowerCurveBlueprint, ConfigBlueprint>(collection, findings);
    if (findings.empty()) {
        try {
            // Warnings do not block the game and are left out here.
            for (const BlueprintValidationLogEntry& entry : ValidateBlueprints(collection))
                if (entry.severity == ValidationIssueSeverity::Error)
                    findings.push_back(entry.message);
        } catch (const std::exception& error) {
            // Two records with one id: the rules cannot even be checked.
            findings.emplace_back(error.what());
        }
    }
    if (findings.empty())
        FindMissingStart(collection, findings);
    if (findings.empty())
        return;

    for (const std::string& finding : findings)
        Log::Error("[Blueprints] {}", finding);
    // With two findings this gives 2, so the range below never runs past the end.
    const std::size_t shown = std::min(findings.size(), findingsInError);
    throw GameDataError(
        fmt::format("The game data is unusable ({} findings): {}", findings.size(),
                    fmt::join(findings.begin(), findings.begin() + static_cast<std::ptrdiff_t>(shown), " | ")));
}

void RequirePlayableHeroClass(const IBlueprintProvider& provider, HeroClass heroClass) {
    const bool playable =
        heroClass == HeroClass::Warrior || heroClass == HeroClass::Mage || heroClass == HeroClass::Hunter;
    // Checked first, so that an unknown class is not reported as missing data.
    if (!playable)
        throw GameDataError(fmt::format("A hero has the unknown class {}.", static_cast<int>(heroClass)));
    // Only level 1 is looked up; gaps at higher levels do not fail here.
    if (provider.GetBaseStats(heroClass, 1)->id == 0)
        throw GameDataError(
            fmt::format("The game data has no first level for heroes of class {}.", static_cast<int>(heroClass)));
}

} // namespace tolvaris
