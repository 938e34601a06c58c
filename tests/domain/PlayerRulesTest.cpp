/*
 * Checks the rules for a player's currencies, levels, skills and gathered objects. Currency and
 * gathering depend only on the values and times passed in, while levels and skills look up their
 * rows in the provider, so those tests publish rows first.
 */
#include "GameDataFixture.h"
#include "domain/player/Progression.h"
#include "domain/player/SkillCollection.h"
#include "domain/player/Wallet.h"
#include "domain/player/WorldObjectLogs.h"

namespace tolvaris {

namespace {

using testing::ElementsAre;
using PlayerRulesTest = GameDataFixture;

TEST_F(PlayerRulesTest, ACurrencyRegeneratesUpToItsCap) {
    const struct {
        // One unit takes `rate` milliseconds and the cap is 10. After 150 seconds at 60'000, two
        // units are added and 30 seconds remain. An amount above the cap is left as it is, and a
        // time 10 seconds before the stored one only lengthens the wait to 70.
        int stored;
        int rate;
        double elapsed;
        int amount;
        double seconds;
    } cases[] = {
        {3, 0, 150, 3, 0},       {12, 60'000, 150, 12, 0}, {3, 60'000, 150, 5, 30},
        {3, 60'000, -10, 3, 70}, {9, 60'000, 150, 10, 30}, {3, 60'000, 60, 4, 60},
    };
    for (const auto& test : cases) {
        const auto result = WalletCurrencyState{3, test.stored, noon}.EvaluateAmountAndTimeLeftToTick(
            noon.AddSeconds(test.elapsed), test.rate, 10);
        EXPECT_EQ(result.amount, test.amount) << "case " << &test - cases;
        EXPECT_DOUBLE_EQ(result.seconds, test.seconds) << "case " << &test - cases;
    }
    // A very long elapsed time still ends at the cap.
    EXPECT_EQ((WalletCurrencyState{3, 5, DateTime::MinValue()}).EvaluateAmount(noon, 1000, 10), 10);
}

TEST_F(PlayerRulesTest, ATrackRisesOneLevelACall) {
    for (const int level : {3, 4}) {
        auto& row = Add<ProgressionBlueprint>();
        row.type = ProgressionType::Hero;
        row.level = level;
        row.amountNeeded = 100;
    }
    Publish();

    Progression track{.type = ProgressionType::Hero, .level = 3};
    EXPECT_FALSE(track.AddAmount(provider, 90));
    // 90 + 500 = 590 pays the 100 for level 4 and leaves 490, which would pay for another level,
    // but each call raises only one.
    EXPECT_TRUE(track.AddAmount(provider, 500));
    // The value is level * 10'000'000 + amount, which outgrows a signed 32-bit int at high levels.
    EXPECT_EQ(track.ToLeaderboardValue(), 40'000'490);
    // Adding nothing still spends the leftover. Level 5 has no row, and the amount ends at 0.
    EXPECT_TRUE(track.AddAmount(provider, 0));
    EXPECT_EQ(track.ToLeaderboardValue(), 50'000'000);
    EXPECT_EQ(Progression::LevelFromLeaderboardValue(3'000'003'456), 300);
    EXPECT_EQ(Progression::ValueFromLeaderboardValue(3'000'003'456), 3456);
}

TEST_F(PlayerRulesTest, SkillsOfOneFamilyReplaceEachOther) {
    for (const auto [skill, family] : {std::pair(10, 10), {11, 10}, {20, 20}, {30, 0}, {31, 0}}) {
        auto& row = Add<HeroSkillBlueprint>();
        row.skillId = skill;
        row.baseSkillId = family;
    }
    Publish();

    SkillCollection active;
    // Family 0 may occur twice, and 99 is accepted although it has no row.
    EXPECT_TRUE(active.UpdateSkills({10, 30, 31, 99}, provider));
    // 10 and 11 share family 10, so the whole list is refused and the old one stays.
    EXPECT_FALSE(active.UpdateSkills({10, 11}, provider));
    EXPECT_FALSE(active.TryReplaceCurrentSkillWithSameBaseSkill(20, provider));
    EXPECT_FALSE(active.TryReplaceCurrentSkillWithSameBaseSkill(98, provider));
    EXPECT_TRUE(active.TryReplaceCurrentSkillWithSameBaseSkill(11, provider));
    // The replaced skill 10 is taken out and 11 goes to the end, not into its place.
    EXPECT_THAT(active.skills, ElementsAre(30, 31, 99, 11));
    active.AddSkill(20, provider);
    active.AddSkill(31, provider);
    // 30 has gone from the front, and 31 is now held twice.
    EXPECT_THAT(active.skills, ElementsAre(31, 99, 11, 20, 31));
}

TEST_F(PlayerRulesTest, AGatherObjectReturnsAfterItsRespawnTimeOrWithTheNextCycle) {
    using ConsumedGatherBlueprintExtensions::IsAvailable;
    ConsumedGatherLogEntry used;
    used.timestamp = noon;
    used.cycleId = 4;
    GatherBlueprint gather;
    EXPECT_TRUE(IsAvailable(nullptr, gather, 4, noon));
    EXPECT_TRUE(IsAvailable(&used, gather, 5, noon));
    // Without a respawn time, waiting does not help within the same cycle.
    EXPECT_FALSE(IsAvailable(&used, gather, 4, noon.AddSeconds(1e6)));
    gather.respawnTime = 300;
    EXPECT_FALSE(IsAvailable(&used, gather, 4, noon.AddSeconds(299.9)));
    EXPECT_TRUE(IsAvailable(&used, gather, 4, noon.AddSeconds(300)));
}

} // namespace

} // namespace tolvaris
