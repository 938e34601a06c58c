/*
 * Turns heroes, encounters and game data into the flat unit list and the other input of a fight.
 * The hero overloads narrow down to the one that fills in a unit, and mobs are unrolled encounter
 * by encounter. The `CreateFrom` factories put the heroes first, add any mobs behind them and end
 * in `CreateFromUnits`. Slots are counted per side and follow the input order, so reordering a
 * loop or an append here changes the fight. Nothing is drawn at random; seeds are only passed on.
 */
#include "combat/CombatSetup.h"

#include "core/Arithmetic.h"
#include "core/Errors.h"
#include "domain/Blueprints.h"
#include "domain/stats/MobStatsCalculator.h"
#include "domain/stats/StatsCalculator.h"

#include <algorithm>
#include <iterator>

namespace tolvaris {
namespace {

// Every hero gets this size, however many skills it brings: the skill list is neither padded nor
// cut to match.
constexpr int heroSkillWheelSize = 8;

// The auto attack is kept apart as the default skill and is not added to `skills`. The others keep
// their given order, duplicates included, because heroes select by wheel and mobs by sequence.
void AssignSkills(CombatUnitConfig& unit, const CombatSetup::SkillIds& skills, const IBlueprintProvider& provider) {
    unit.defaultSkill = CombatSkillConfig::Create(provider, CombatSkillBlueprint::AutoAttackId);
    for (const auto id : skills)
        unit.skills.push_back(CombatSkillConfig::Create(provider, id));
}

void Append(std::vector<CombatUnitConfig>& units, std::vector<CombatUnitConfig> more) {
    std::ranges::move(more, std::back_inserter(units));
}

// The scene belongs to the area and not to the instance, so it takes a second lookup. An area that
// names no scene gets the default one.
std::string EnvironmentOf(const WorldObjectInstanceBlueprint& instance, const IBlueprintProvider& provider) {
    const auto area = provider.Get(instance.areaId);
    return area->combatScene.empty() ? CombatSetup::defaultEnvironment : area->combatScene;
}

} // namespace

CombatUnitConfig CombatSetup::CreateHeroCombatUnit(const HeroPublicProfile& profile, int healthCurrencyAtStart,
                                                   const Stats& heroStats, const IBlueprintProvider& blueprintProvider,
                                                   CombatTeam team, const SkillIds& skills) {
    CombatUnitConfig unit;
    unit.name = profile.name;
    unit.view = "hero";
    // A hero's look hangs on its id; for mobs the same field holds the view seed.
    unit.viewDetails = profile.heroId;
    unit.stats = heroStats;
    unit.team = team;
    unit.level = profile.level;
    unit.skillWheelSize = heroSkillWheelSize;
    unit.heroId = profile.heroId;
    unit.heroProfile = profile;
    unit.skillSelectionType = CombatSkillSelectionType::Wheel;
    // Multiplies before dividing, as the per mille value would otherwise be cut to 0 below 1000.
    // Currency 500 of 333 health gives 166500 / 1000 = 166. Currency 1 of 300 health gives 0,
    // which is raised to 1 so that the hero does not enter the fight dead.
    unit.startingHealth = std::max(1, WrapMul(healthCurrencyAtStart, heroStats.health) / fullHealthCurrency);
    AssignSkills(unit, skills, blueprintProvider);
    return unit;
}

CombatUnitConfig CombatSetup::CreateHeroCombatUnit(const HeroPublicProfile& profile, int healthCurrencyAtStart,
                                                   const InventoryItemList& equippedItems, const SkillIds& skills,
                                                   const IBlueprintProvider& blueprintProvider, CombatTeam team) {
    const Stats stats = StatsCalculator(blueprintProvider)
                            .CalculateHeroStats(profile.heroClass, profile.level, EquippedItems{equippedItems});
    return CreateHeroCombatUnit(profile, healthCurrencyAtStart, stats, blueprintProvider, team, skills);
}

CombatUnitConfig CombatSetup::CreateHeroCombatUnit(const CombatHeroUnitSetup& heroUnitSetup,
                                                   const IBlueprintProvider& blueprintProvider, CombatTeam team) {
    return CreateHeroCombatUnit(heroUnitSetup.profile, heroUnitSetup.healthCurrency, heroUnitSetup.equippedItems,
                                heroUnitSetup.skills, blueprintProvider, team);
}

std::vector<CombatUnitConfig> CombatSetup::AddHeroes(const std::vector<CombatHeroUnitSetup>& heroUnits,
                                                     const IBlueprintProvider& blueprintProvider) {
    std::vector<CombatUnitConfig> units;
    int slot = 0;
    for (const auto& hero : heroUnits) {
        units.push_back(CreateHeroCombatUnit(hero, blueprintProvider, CombatTeam::TeamOne));
        // `CreateHeroCombatUnit` leaves the slot alone, so it is numbered here. The first hero
        // gets slot 0, the one whose remaining health `CreateDeferredCombatOutcome` records.
        units.back().slot = slot++;
    }
    return units;
}

std::vector<CombatUnitConfig>
CombatSetup::CreateMobCombatUnits(const BlueprintList<EnemyEncounterBlueprint>& encounters,
                                  const InstanceIds& instances, int level, std::int64_t viewSeed,
                                  const IBlueprintProvider& blueprintProvider, CombatTeam team, int mobSlot) {
    const MobStatsCalculator calculator(blueprintProvider);
    std::vector<CombatUnitConfig> units;
    for (std::size_t i = 0; i < encounters.size(); ++i) {
        for (const auto mobId : encounters[i]->mobs) {
            const auto mob = blueprintProvider.Get(mobId);
            // The reference holds only until the next `emplace_back`, which may move the units; it
            // must not be kept beyond this pass.
            CombatUnitConfig& unit = units.emplace_back();
            unit.name = mob->name;
            unit.view = mob->view;
            unit.viewDetails = viewSeed;
            unit.stats = calculator.GetMobStats(*mob, level);
            unit.team = team;
            unit.level = level;
            // Runs on across encounters: from `mobSlot` 2, encounters of two and one mobs take
            // slots 2, 3 and 4.
            unit.slot = mobSlot++;
            unit.enemyEncounterBlueprintId = encounters[i]->id;
            unit.skillSelectionType = CombatSkillSelectionType::Sequence;
            // Mobs take a constant from the config here, where heroes carry an amount worked out
            // from their currency.
            unit.startingHealth = CombatUnitConfig::fullHealth;
            unit.baseModifier = mob->modifier;
            // All mobs of an encounter share its instance, which is how `GetEncounterKilled` finds
            // them again. An encounter without mobs leaves no unit behind, so asking for its
            // instance there fails.
            unit.worldObjectInstanceId = At(instances, i);
            AssignSkills(unit, mob->skills, blueprintProvider);
        }
    }
    return units;
}

std::vector<CombatUnitConfig> CombatSetup::BuildUnits(const std::vector<CombatHeroUnitSetup>& heroUnits,
                                                      const EncounterIds& encounters, const InstanceIds& instances,
                                                      const IBlueprintProvider& blueprintProvider, int mobLevel,
                                                      std::int64_t viewSeed) {
    BlueprintList<EnemyEncounterBlueprint> records;
    for (const auto id : encounters)
        records.push_back(blueprintProvider.Get(id));
    auto units = AddHeroes(heroUnits, blueprintProvider);
    // Mob slots start at 0 again, as the mobs form their own team. All encounters share one level
    // and one view seed here, unlike in `CreateFromEncounters`.
    Append(units,
           CreateMobCombatUnits(records, instances, mobLevel, viewSeed, blueprintProvider, CombatTeam::TeamTwo, 0));
    return units;
}

std::vector<CombatUnitConfig> CombatSetup::BuildUnits(const HeroPublicProfile& heroProfile, int healthCurrencyAtStart,
                                                      const InventoryItemList& heroEquippedItems,
                                                      const SkillIds& skills, const EncounterIds& encounters,
                                                      const InstanceIds& instances,
                                                      const IBlueprintProvider& blueprintProvider, int mobLevel,
                                                      std::int64_t viewSeed) {
    const CombatHeroUnitSetup hero{heroProfile, healthCurrencyAtStart, heroEquippedItems, skills};
    return BuildUnits({hero}, encounters, instances, blueprintProvider, mobLevel, viewSeed);
}

CombatSetup CombatSetup::CreateFromEncounters(const IBlueprintProvider& blueprintProvider,
                                              const std::vector<CombatEncounter>& encounters,
                                              const std::vector<CombatHeroUnitSetup>& heroUnitSetups,
                                              std::int64_t combatSeed) {
    auto units = AddHeroes(heroUnitSetups, blueprintProvider);
    for (const auto& [instance, encounter] : encounters) {
        // The number of mobs so far, so that slots stay unique within the team. With two heroes
        // and a first encounter of three mobs, the slots start at 2 - 2 = 0 and then at 5 - 2 = 3.
        const auto mobSlot = static_cast<int>(units.size() - heroUnitSetups.size());
        // One call per encounter, because level and seed differ from instance to instance.
        Append(units, CreateMobCombatUnits({encounter}, {instance->id}, instance->level, instance->seed,
                                           blueprintProvider, CombatTeam::TeamTwo, mobSlot));
    }
    return CreateFromUnits(blueprintProvider, std::move(units),
                           EnvironmentOf(*At(encounters, 0).instance, blueprintProvider), combatSeed);
}

CombatSetup CombatSetup::CreateFromEncounter(const IBlueprintProvider& blueprintProvider,
                                             const WorldObjectInstanceBlueprint& worldObject,
                                             const EnemyEncounterBlueprint& encounterBlueprint,
                                             const std::vector<CombatHeroUnitSetup>& heroUnitSetups,
                                             std::int64_t combatSeed) {
    // Only the encounter's id is passed on. `BuildUnits` looks the record up again, so the mobs
    // come from the provider's record and not from the object given here.
    auto units = BuildUnits(heroUnitSetups, {encounterBlueprint.id}, {worldObject.id}, blueprintProvider,
                            worldObject.level, worldObject.seed);
    return CreateFromUnits(blueprintProvider, std::move(units), EnvironmentOf(worldObject, blueprintProvider),
                           combatSeed);
}

CombatSetup CombatSetup::CreateFromPVP(const IBlueprintProvider& blueprintProvider,
                                       const std::vector<CombatHeroUnitSetup>& heroUnitSetups,
                                       std::int64_t combatSeed) {
    // There is no world object to take an area from, hence the default scene.
    return CreateFromUnits(blueprintProvider, AddHeroes(heroUnitSetups, blueprintProvider), defaultEnvironment,
                           combatSeed);
}

CombatSetup CombatSetup::CreateFromUnits(const IBlueprintProvider& blueprintProvider,
                                         std::vector<CombatUnitConfig> units, std::string environment,
                                         std::int64_t combatSeed) {
    // Designated initializers must follow the order in which `CombatSetup` declares its fields.
    return {.environment = std::move(environment),
            .seed = combatSeed,
            .units = std::move(units),
            .buffBlueprints = blueprintProvider.Blueprints().combatBuffs};
}

} // namespace tolvaris
