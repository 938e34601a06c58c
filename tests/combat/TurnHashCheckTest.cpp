/*
 * Checks the comparison of the server's turn hashes with those of a replay, and the log that
 * explains a difference. One part works on plain lists of numbers: the first differing turn is
 * looked up, then the verdict and its log lines are compared. The other part plays real turns and
 * shows that the recorded inputs of the units add up to the turn's hash. That link is what allows
 * the log to describe a differing turn in terms of units.
 */
#include "combat/TurnHashCheck.h"

#include "FightFixture.h"
#include "core/Log.h"

#include <numeric>

namespace tolvaris {
namespace {

using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::StartsWith;

TEST(TurnHashCheckTest, NamesTheFirstTurnThatDiffersAndBothHashes) {
    struct Case {
        std::vector<int> server;
        std::vector<int> replay;
        std::optional<TurnHashDesync> desync;
    };
    // A desync holds the turn, counted from 0, then the server's hash and the replay's. When one
    // list ends early, the first missing turn is reported with no hash on that side. An earlier
    // difference takes precedence over the length: {1, 2, 3} against {1, 9} parts at turn 1, not
    // at turn 2.
    const std::vector<Case> cases = {
        {{1, 2, 3}, {1, 2, 3}, std::nullopt},
        {{}, {}, std::nullopt},
        {{1, 2, 3}, {7, 2, 3}, TurnHashDesync{0, 1, 7}},
        {{1, 2, 3}, {1, 9, 3}, TurnHashDesync{1, 2, 9}},
        {{1, 2, 3}, {1, 2, -3}, TurnHashDesync{2, 3, -3}},
        {{1, 2, 3}, {1, 2}, TurnHashDesync{2, 3, std::nullopt}},
        {{1, 2}, {1, 2, 3}, TurnHashDesync{2, std::nullopt, 3}},
        {{}, {5}, TurnHashDesync{0, std::nullopt, 5}},
        {{1, 2, 3}, {1, 9}, TurnHashDesync{1, 2, 9}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(FindTurnHashDesync(each.server, each.replay), each.desync)
            << fmt::format("[{}] against [{}]", fmt::join(each.server, ", "), fmt::join(each.replay, ", "));

    EXPECT_EQ(ToString({2, 3, std::nullopt}), "turn 2: Expected 3, was none");
}

TEST(TurnHashCheckTest, LogsTheVerdictAndWhereTheReplayParted) {
    struct Case {
        std::vector<int> server;
        std::vector<int> replay;
        bool valid;
        std::vector<std::string> lines;
    };
    // Lists of equal length give one line for the mismatch. With different lengths the turn counts
    // come first and the differing turn gets a line of its own. The final verdict follows in both
    // cases.
    const std::vector<Case> cases = {
        {{}, {}, true, {"[CombatHash] Valid hash"}},
        {{1, 2, 3},
         {1, 9, 3},
         false,
         {"[CombatHash] Hash mismatch during turn 1: Expected 2, was 9",
          "[CombatHash] Combat was not correctly simulated! Hash mismatch"}},
        {{1, 2, 3},
         {1, 2},
         false,
         {"[CombatHash] Different turn count: Expected 3, was 2",
          "[CombatHash] First differing turn 2: Expected 3, was none",
          "[CombatHash] Combat was not correctly simulated! Hash mismatch"}},
        {{1, 2, 3},
         {1, 9},
         false,
         {"[CombatHash] Different turn count: Expected 3, was 2",
          "[CombatHash] First differing turn 1: Expected 2, was 9",
          "[CombatHash] Combat was not correctly simulated! Hash mismatch"}},
    };
    for (const Case& each : cases) {
        std::vector<std::string> lines;
        // Declared after `lines`, so it is destroyed first in each round; its callback writes to
        // `lines` by reference.
        const Subscription listening = Log::Listen([&](const LogEntry& entry) { lines.push_back(entry.message); });
        // This state has hashes but no recorded inputs, so no line describing a hashed turn is
        // expected.
        CombatState replay;
        replay.turnHash = each.replay;
        EXPECT_EQ(IsCombatTurnHashValid(each.server, replay), each.valid);
        EXPECT_THAT(lines, ElementsAreArray(each.lines));
    }
}

using HashInputsTest = FightFixture;

TEST_F(HashInputsTest, AddUpToEachTurnsHashAndNameTheirUnits) {
    HeroConfig().skillWheelSize = 8;
    // The cooldown of 2 changes the hero's skill state between turns, so the sum is checked on
    // different states.
    HeroConfig().skills = {Skill("Jab", {DamageStep()}, 2)};
    for (int turn = 0; turn < 4; ++turn) {
        Turn();
        // Has to be read right after the turn, because it describes the current state and is
        // compared with the latest hash.
        const auto inputs = State().HashInputs();
        // Unsigned addition wraps by definition where a signed sum would be undefined, and the
        // cast brings the total back to the int that is stored.
        const auto sum =
            std::accumulate(inputs.begin(), inputs.end(), std::uint32_t{0},
                            [](std::uint32_t hash, const UnitHashInputs& unit) { return hash + unit.Weighted(); });
        EXPECT_EQ(static_cast<int>(sum), State().turnHash.back()) << "turn " << turn;
    }

    const auto inputs = State().HashInputs();
    // Units are numbered from 1 in the order of the setup and separated by commas.
    EXPECT_THAT(DescribeHashInputs(State(), inputs),
                StartsWith(fmt::format("Hero#1(health 100, speed 0, power 0, attack 0, stats {}, current health {}",
                                       HeroConfig().stats.GetHashCode(), Hero().state.health)));
    EXPECT_THAT(DescribeHashInputs(State(), inputs), HasSubstr("), Wolf#2(health 100"));
}

TEST_F(HashInputsTest, ABuildWithAssertionsLogsWhatWentIntoTheTurnThatDiffers) {
#ifdef NDEBUG
    GTEST_SKIP() << "only a build with assertions records what went into each hash";
#else
    HeroConfig().skills = {Skill("Jab", {DamageStep()}, 2)};
    for (int turn = 0; turn < 3; ++turn)
        Turn();
    // Stops the test here on a wrong count, because the loop below indexes the list.
    ASSERT_EQ(State().turnHashInputs.size(), 3u);
    for (std::size_t turn = 0; turn < 3; ++turn) {
        const auto& inputs = State().turnHashInputs[turn];
        // Unlike the test above, this adds up the inputs stored for each past turn, after the
        // fight has moved on.
        const auto sum =
            std::accumulate(inputs.begin(), inputs.end(), std::uint32_t{0},
                            [](std::uint32_t hash, const UnitHashInputs& unit) { return hash + unit.Weighted(); });
        EXPECT_EQ(static_cast<int>(sum), State().turnHash[turn]) << "turn " << turn;
    }

    const auto describe = [&](std::size_t turn) { return DescribeHashInputs(State(), State().turnHashInputs[turn]); };
    // If turns 1 and 2 read the same, the last check would also pass for a log that described the
    // wrong turn.
    ASSERT_NE(describe(1), describe(2)) << "the turns must differ for the log to show which one it names";

    std::vector<int> server = State().turnHash;
    // Only the copy is changed, so turn 1 is the first and only one that differs from the replay.
    server[1] += 1;
    std::vector<std::string> lines;
    const Subscription listening = Log::Listen([&](const LogEntry& entry) { lines.push_back(entry.message); });
    EXPECT_FALSE(IsCombatTurnHashValid(server, State()));
    // The verdict is logged as well, so the description only has to be among the lines.
    EXPECT_THAT(lines, Contains("[CombatHash] Turn 1 of the replay hashed " + describe(1)));
#endif
}

} // namespace
} // namespace tolvaris
