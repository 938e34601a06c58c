/*
 * Checks how encounters and heroes are turned into the unit list and scene of a fight. A helper
 * builds an encounter together with its world object instance, and the tests compare the resulting
 * units as lines of text, so a failure shows team, slot, level, instance and look at once.
 */
#include "combat/CombatSetup.h"

#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

CombatEncounter TwoMobsAt(std::int64_t instanceId, int level, std::int64_t areaId) {
    WorldObjectInstanceBlueprint instance;
    instance.id = instanceId;
    instance.level = level;
    // The seed comes back as the mobs' `viewDetails` (instance 5 gives 500), while a hero's look
    // is the hero id.
    instance.seed = instanceId * 100;
    instance.areaId = areaId;
    EnemyEncounterBlueprint encounter;
    encounter.mobs = {1, 2};
    return {std::make_shared<WorldObjectInstanceBlueprint>(instance),
            std::make_shared<EnemyEncounterBlueprint>(encounter)};
}

TEST(CombatSetupTest, SlotsRunOnAcrossEncountersAndTheFirstAreaGivesTheScene) {
    AreaBlueprint area;
    area.id = 1;
    area.combatScene = "Combat_Forest";
    BlueprintCollection data;
    // Only area 1 is known to the provider. An encounter in area 2 therefore gets the default
    // scene when it comes first, and has no say when it comes second.
    data.Add(area);
    const BlueprintProvider provider(data);
    const std::vector<CombatHeroUnitSetup> heroes = {{.profile = {.heroId = 7, .level = 2}},
                                                     {.profile = {.heroId = 8}}};

    const auto setup =
        CombatSetup::CreateFromEncounters(provider, {TwoMobsAt(5, 3, 1), TwoMobsAt(6, 4, 2)}, heroes, 42);

    std::vector<std::string> units;
    for (const auto& unit : setup.units)
        units.push_back(fmt::format("team {} slot {} level {} at {} looks {}", static_cast<int>(unit.team), unit.slot,
                                    unit.level, unit.worldObjectInstanceId, unit.viewDetails));
    // Slots count per team and do not restart with an encounter: the mobs of instance 6 take slots
    // 2 and 3.
    EXPECT_THAT(units,
                testing::ElementsAre("team 1 slot 0 level 2 at 0 looks 7", "team 1 slot 1 level 0 at 0 looks 8",
                                     "team 2 slot 0 level 3 at 5 looks 500", "team 2 slot 1 level 3 at 5 looks 500",
                                     "team 2 slot 2 level 4 at 6 looks 600", "team 2 slot 3 level 4 at 6 looks 600"));
    EXPECT_EQ(setup.units[0].startingHealth, 1);
    EXPECT_EQ(setup.environment, "Combat_Forest");
    EXPECT_EQ(CombatSetup::CreateFromEncounters(provider, {TwoMobsAt(6, 4, 2)}, heroes, 42).environment,
              "Combat_Default");
}

TEST(CombatSetupTest, AnEncounterNeedsItsInstance) {
    const BlueprintProvider provider;
    // The scene depends on the first encounter, so an empty list throws.
    EXPECT_THROW(CombatSetup::CreateFromEncounters(provider, {}, {}, 0), IndexOutOfRangeError);
    // Here there is an encounter, but the list of instances that goes with it is empty.
    EXPECT_THROW(
        CombatSetup::CreateMobCombatUnits({TwoMobsAt(1, 1, 1).encounter}, {}, 1, 0, provider, CombatTeam::TeamTwo, 0),
        IndexOutOfRangeError);
}

} // namespace
} // namespace tolvaris
