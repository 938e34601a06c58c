/*
 * Plays complete fights and checks the results drawn from them: the record of a solo encounter,
 * the instances that count as killed and the currency made from a hero's health. The fixture's
 * `setup` is changed first, because the engine is built from it.
 */
#include "FightFixture.h"

namespace tolvaris {
namespace {

using testing::ElementsAre;
using CombatRunnerTest = FightFixture;

TEST_F(CombatRunnerTest, AnOpenFightIsADrawAndAnInstanceFallsWithItsFirstMob) {
    setup.seed = 77;
    setup.units.resize(4, WolfConfig());
    // A hit takes 10, so 100 turns remove at most 1,000 of 10,000 health. Only the mob that starts
    // at 1 can fall before the turn limit.
    for (auto& unit : setup.units)
        unit.stats.health = 10'000;
    setup.units[1].startingHealth = 1;
    setup.units[1].worldObjectInstanceId = setup.units[2].worldObjectInstanceId = 5;
    setup.units[3].worldObjectInstanceId = 6;

    const auto record = CombatRunner::FightEncounterSolo({}, {3}, 11, 22, {8, 9}, {5, 6}, {.heroId = 4, .level = 2},
                                                         setup, calculator, engine);

    EXPECT_EQ(State().totalTurns, 100);
    EXPECT_EQ(record.outcome, CombatOutcome::Draw);
    EXPECT_EQ(record.heroHealthLeft, Hero().state.health);
    EXPECT_THAT(record.encounterKilled, ElementsAre(true, false));
    EXPECT_THAT((std::array{record.lootSeed, record.encounterSeed, record.combatSeed}), ElementsAre(11, 22, 77));
    EXPECT_THAT(CombatRunner::GetInstancesKilled(*engine), ElementsAre(5));
    EXPECT_THROW(CombatRunner::GetEncounterKilled(*engine, {7}), InvalidOperationError);
}

TEST_F(CombatRunnerTest, HealthLeftBecomesHealthCurrency) {
    // Each row is maximum, starting health, currency. The numbers agree with a health of at least
    // 1 on a scale of 1000, fraction dropped: 0 of 100 gives 1 * 1000 / 100 = 10, and 0 of 2000
    // gives 0. A maximum of 0 gives 0 instead of a division error.
    const std::array<int, 3> cases[] = {{100, 100, 1000}, {100, 0, 10}, {2000, 0, 0}, {0, 0, 0}};
    HeroConfig().heroId = 4;
    for (const auto& [max, health, currency] : cases) {
        HeroConfig().stats.health = max;
        HeroConfig().startingHealth = health;
        Start();
        EXPECT_EQ(engine->GetHeroHealthCurrency(4), currency) << health << " of " << max;
    }
    EXPECT_THROW(engine->GetHeroHealthCurrency(5), InvalidOperationError);
}

} // namespace
} // namespace tolvaris
