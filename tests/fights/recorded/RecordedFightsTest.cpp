/*
 * Replays the recorded fights and compares turn hashes, final health and outcome with the "expect"
 * object stored beside each setup, then checks the messages for malformed files. The recorded text
 * is parsed twice, once by FightFile for the setups and once here for the expectations, and the
 * two are paired by index.
 */
#include "combat/CombatRunner.h"
#include "core/Files.h"
#include "domain/stats/StatsCalculator.h"
#include "json/Json.h"
#include "tests/fights/FightFile.h"

#include <gmock/gmock.h>

namespace tolvaris {

/// How a fight went when it was recorded.
struct FightExpectation {
    std::vector<int> turnHashes;
    CombatOutcome outcome = CombatOutcome::Draw;
    std::vector<int> finalHealth;
};
// A field added to the struct has to be named here too, or Boost's description of it lacks that
// field.
BOOST_DESCRIBE_STRUCT(FightExpectation, (), (turnHashes, outcome, finalHealth))

namespace {

void ExpectAsRecorded(const CombatState& state, const FightExpectation& expected) {
    // The search stops at the end of the shorter list, so both iterators must be at their ends for
    // the lists to be equal. With {5, 7} played and {5, 7, 9} expected, the message names turn 3.
    const auto [ours, theirs] = std::ranges::mismatch(state.turnHash, expected.turnHashes);
    // A failed ASSERT leaves only this helper: health and outcome are skipped for this fight, and
    // the caller goes on to the next.
    ASSERT_TRUE(ours == state.turnHash.end() && theirs == expected.turnHashes.end())
        << "The first turn that differs is turn " << ours - state.turnHash.begin() + 1 << "; we played "
        << state.totalTurns << " of " << expected.turnHashes.size();

    std::vector<int> health;
    for (const auto& unit : state.units)
        health.push_back(unit.state.health);
    EXPECT_EQ(health, expected.finalHealth);
    EXPECT_EQ(CombatRunner::ToOutcome(state.winner, CombatTeam::TeamOne), expected.outcome);
}

TEST(RecordedFightsTest, EveryTurnHashesAsRecorded) {
    const std::string json = ReadFile(TOLVARIS_SOURCE_DIR "/tests/fights/recorded/fights.json");
    const FightFile file(json);
    const StatsCalculator calculator(file.provider);
    JsonDocument document;
    const JsonView recorded = document.Parse(json)["fights"];

    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(file.fights.empty());
    for (std::size_t i = 0; i < file.fights.size(); ++i) {
        SCOPED_TRACE(file.fights[i].name);
        const CombatEngine engine = CombatRunner::PerformFight(file.fights[i].createSetup(file.provider), calculator);
        ExpectAsRecorded(engine.context->state, Json::Read<FightExpectation>(recorded[i]["expect"]));
    }
}

TEST(RecordedFightsTest, AMalformedFileSaysWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"fights": []})", "blueprints is missing"},
        {R"({"blueprints": {}, "fights": [{"name": "a", "setup": {"Kind": "Brawl"}}]})",
         "fights[0]: JSON: unknown Kind"},
        {R"({"blueprints": {}, "fights": [{"name": "a", "setup": {"Kind": "Units", "Units": [{}]}}]})",
         "Name is missing"},
    };
    // Braces are needed: FightFile(json); would declare a variable named json.
    for (const auto& [json, message] : cases)
        EXPECT_THAT([&] { FightFile{json}; }, testing::ThrowsMessage<FormatError>(testing::HasSubstr(message)));
}

} // namespace
} // namespace tolvaris
