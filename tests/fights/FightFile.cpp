/*
 * Turns the JSON text of a fight file into a blueprint provider and a list of named, deferred
 * combat setups. The constructor fills the provider first and then reads the fights in order;
 * ReadSetup picks a reader by the fight's "Kind", and that reader decodes its JSON at once into
 * values which a lambda captures. Blueprints are looked up only when createSetup is called with a
 * provider, so malformed JSON fails on loading and unfit game data fails on replay. No lambda may
 * keep a JsonView, since the parsed document is local to the constructor.
 */
#include "tests/fights/FightFile.h"

#include "protocol/BlueprintConversions.h"
#include "protocol/CombatConversions.h"
#include "protocol/Conversions.h"
#include "protocol/WireJson.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

using SetupFactory = decltype(RecordedFight::createSetup);
using UnitFactory = std::function<CombatUnitConfig(const IBlueprintProvider&)>;

// An explicit null counts as missing, just as an absent member does.
JsonView Member(JsonView object, std::string_view name) {
    if (object[name].IsNull())
        throw JsonError(fmt::format("{} is missing", name));
    return object[name];
}

template <class T>
T Read(JsonView object, std::string_view name) {
    // Looked up outside the try block: its error already names the member, and the handler below
    // would add the name a second time.
    const JsonView member = Member(object, name);
    try {
        return Json::Read<T>(member);
    } catch (JsonError& error) {
        // The error is caught by non-const reference and rethrown with a bare throw, so the added
        // name travels on in the same exception object.
        error.PrependMember(name);
        throw;
    }
}

UnitFactory ReadHero(JsonView json) {
    return [profile = ToDomain(Read<HeroPublicProfileDto>(json, "Profile")),
            stats = ToDomain(Read<StatsDto>(json, "Stats")), team = Read<CombatTeam>(json, "Team"),
            slot = Read<int>(json, "Slot")](const IBlueprintProvider& provider) {
        auto unit = CombatSetup::CreateHeroCombatUnit(profile, CombatSetup::fullHealthCurrency, stats, provider, team,
                                                      profile.activeSkills);
        // The slot is not among the arguments above, so it has to be put on the finished unit.
        unit.slot = slot;
        return unit;
    };
}

UnitFactory ReadUnit(JsonView json) {
    // Holds what needs no game data; the skills are kept as ids until a provider is at hand.
    const CombatUnitConfig withoutSkills{
        .name = Read<std::string>(json, "Name"),
        .stats = ToDomain(Read<StatsDto>(json, "Stats")),
        .team = Read<CombatTeam>(json, "Team"),
        .level = Read<int>(json, "Level"),
        .slot = Read<int>(json, "Slot"),
        .skillWheelSize = Read<int>(json, "SkillWheelSize"),
        .skillSelectionType = Read<CombatSkillSelectionType>(json, "SkillSelectionType"),
        .startingHealth = Read<int>(json, "StartingHealth"),
        .baseModifier = ToDomain(Read<CombatModifierStatsDto>(json, "BaseModifier")),
    };
    const auto skills = Read<CombatSetup::SkillIds>(json, "Skills");
    const auto defaultSkill = Read<Id<CombatSkillBlueprint>>(json, "DefaultSkill");
    return [=](const IBlueprintProvider& provider) {
        // A fresh copy for each call, so that creating the setup twice does not append the skills
        // twice.
        CombatUnitConfig unit = withoutSkills;
        unit.defaultSkill = CombatSkillConfig::Create(provider, defaultSkill);
        for (const auto id : skills)
            unit.skills.push_back(CombatSkillConfig::Create(provider, id));
        return unit;
    };
}

SetupFactory ReadUnitListSetup(JsonView json, std::string_view listName, UnitFactory (*readUnit)(JsonView)) {
    std::vector<UnitFactory> factories;
    // Units keep the order of the array. They are read before Environment and Seed, so a fight
    // with "Units": [{}] is reported for its unit's missing Name first.
    for (const JsonView unit : Member(json, listName).Elements())
        factories.push_back(readUnit(unit));
    const auto environment = Read<std::string>(json, "Environment");
    const auto combatSeed = Read<std::int64_t>(json, "Seed");
    // Captures just the names used in the body, which own their data; using json or listName here
    // would carry a view past its life.
    return [=](const IBlueprintProvider& provider) {
        std::vector<CombatUnitConfig> units;
        for (const auto& createUnit : factories)
            units.push_back(createUnit(provider));
        return CombatSetup::CreateFromUnits(provider, std::move(units), environment, combatSeed);
    };
}

/// What both kinds of fight against encounters have.
struct EncounterFight {
    explicit EncounterFight(JsonView json)
        : heroes(ToDomain(Read<std::vector<CombatHeroUnitSetupDto>>(json, "HeroUnitSetups"))),
          instanceIds(Read<CombatSetup::InstanceIds>(json, "InstanceIds")),
          encounterIds(Read<CombatSetup::EncounterIds>(json, "EncounterIds")),
          combatSeed(Read<std::int64_t>(json, "Seed")) {}

    std::vector<CombatHeroUnitSetup> heroes;
    CombatSetup::InstanceIds instanceIds;
    CombatSetup::EncounterIds encounterIds;
    std::int64_t combatSeed;
};

SetupFactory ReadSoloSetup(JsonView json) {
    return [fight = EncounterFight(json)](const IBlueprintProvider& provider) {
        std::vector<CombatEncounter> encounters;
        // The number of encounters added so far is the index of the current one: with two in the
        // list, the third encounter id is paired with instanceIds element 2. The two lists
        // therefore run in parallel.
        for (const auto encounterId : fight.encounterIds)
            encounters.push_back(
                {provider.Get(At(fight.instanceIds, std::ssize(encounters))), provider.Get(encounterId)});
        return CombatSetup::CreateFromEncounters(provider, encounters, fight.heroes, fight.combatSeed);
    };
}

SetupFactory ReadGroupSetup(JsonView json) {
    const auto level = Read<int>(json, "EncounterLevel");
    // This kind has two seeds: EncounterSeed goes into building the units, Seed into the combat
    // itself.
    const auto instanceSeed = Read<std::int64_t>(json, "EncounterSeed");
    const auto environment = Read<std::string>(json, "Environment");
    return [=, fight = EncounterFight(json)](const IBlueprintProvider& provider) {
        auto units =
            CombatSetup::BuildUnits(fight.heroes, fight.encounterIds, fight.instanceIds, provider, level, instanceSeed);
        return CombatSetup::CreateFromUnits(provider, std::move(units), environment, fight.combatSeed);
    };
}

SetupFactory ReadSetup(JsonView json) {
    const auto kind = Read<std::string>(json, "Kind");
    if (kind == "CreateFromEncounters")
        return ReadSoloSetup(json);
    if (kind == "BuildUnits")
        return ReadGroupSetup(json);
    if (kind == "CreateHeroCombatUnit")
        return ReadUnitListSetup(json, "Heroes", ReadHero);
    if (kind == "Units")
        return ReadUnitListSetup(json, "Units", ReadUnit);
    throw JsonError(fmt::format("unknown Kind \"{}\"", kind));
}

RecordedFight ReadFight(JsonView json) {
    // Braces evaluate from left to right, so a missing name is reported before anything wrong in
    // the setup.
    return {Read<std::string>(json, "name"), ReadSetup(Member(json, "setup"))};
}

} // namespace

FightFile::FightFile(std::string_view json) {
    JsonDocument document;
    const JsonView root = document.Parse(json);
    // Stands outside the try block below, so an error in the blueprints carries no fight index.
    provider.UpdateAll(ToDomain(Read<BlueprintCollectionDto>(root, "blueprints")));
    for (const JsonView fight : Member(root, "fights").Elements()) {
        try {
            fights.push_back(ReadFight(fight));
        } catch (const Error& error) {
            // A fight is appended only once it has been read whole, so the size is the index of
            // the one that failed: after two good fights the message starts with "fights[2]".
            throw FormatError(fmt::format("fights[{}]: {}", fights.size(), error.what()));
        }
    }
}

} // namespace tolvaris
