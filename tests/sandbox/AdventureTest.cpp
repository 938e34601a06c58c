/*
 * Plays fights, quests, gathering, idle time and group fights through the client's calls against
 * the sandbox server. A test first puts the hero into a known state through `controls`, then makes
 * the call, and moves the clock on with Frame where regeneration, respawns or timeouts matter, so
 * the order of these steps decides the numbers expected. Fights are also run again locally from
 * the data in the replies, and their turn hashes must equal the server's.
 */
#include "SandboxTest.h"
#include "combat/CombatRunner.h"
#include "combat/GroupFightOutcome.h"
#include "protocol/BlueprintConversions.h"
#include "protocol/CombatConversions.h"

namespace tolvaris::sandbox {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Adventure : public SandboxTest {
protected:
    // Fights one enemy and claims the outcome at once, because rewards and quest progress arrive
    // with the claim and not with the fight. Health is set first, so that damage from an earlier
    // fight does not carry over.
    CombatRewardDto Beat(Id<WorldObjectInstanceBlueprint> enemy) {
        controls.SetCurrency(heroId, health, 1000);
        return Ok(
            client.Combat().ConsumeCombatOutcome(Ok(client.Combat().FightEncounter(heroId, {enemy}, {})).outcomeId));
    }

    // Runs a setup without the server and returns the turn hashes that its final state holds, for
    // comparison with those the server reported.
    static std::vector<int> Replay(const BlueprintProvider& data, const CombatSetup& setup) {
        return CombatRunner::PerformFight(setup, StatsCalculator(data)).context->state.turnHash;
    }
};

TEST_F(Adventure, AFightReplaysFromWhatTheClientWasToldAndPaysOnce) {
    // The blueprints come through the client's own call and not from the server's realm, so the
    // replay below rests on what a client can know.
    const BlueprintProvider data(ToDomain(Ok(client.Blueprints().GetAllBlueprints())));
    controls.SetLevel(heroId, 3);
    controls.SetCurrency(heroId, health, 900);
    const int energyBefore = controls.Amount(heroId, energy);
    // Taken before the fight, so that equipment and skills are those the hero went in with. The
    // call must also succeed with the second id, 404, in its list.
    const HeroPublicProfile profile = ToDomain(Ok(client.Hero().GetPublicProfile({heroId, 404})).at(0));
    const auto fight = Ok(client.Combat().FightEncounter(heroId, {Starter::slime, Starter::secondSlime}, {}));

    const auto encounter = data.Get<EnemyEncounterBlueprint>(1);
    // The replay needs the same inputs in the same order as the server's fight: both enemies as
    // they were sent, the hero's health at the start, and the seed from the reply.
    const CombatSetup setup = CombatSetup::CreateFromEncounters(
        data,
        {{data.Get<WorldObjectInstanceBlueprint>(Starter::slime), encounter},
         {data.Get<WorldObjectInstanceBlueprint>(Starter::secondSlime), encounter}},
        {{profile, fight.healthAtStart, profile.equippedItems, profile.activeSkills}}, fight.combatSeed);
    EXPECT_EQ(*fight.turnHash, Replay(data, setup));
    EXPECT_LT(fight.healthAtStart, 1000);
    EXPECT_LT(fight.healthCurrency->amount, fight.healthAtStart);
    EXPECT_EQ(fight.energyCurrency->amount, energyBefore - encounter->energyCost);
    EXPECT_THAT(Ok(client.Combat().GetDeferredCombatOutcomes(heroId)), ElementsAre(fight.outcomeId));
    EXPECT_EQ(CodeOf(client.Combat().FightEncounter(heroId, {Starter::slime}, {})), 400) << "beaten, though unclaimed";

    // The refused claim of another user must leave the outcome in place, as the owner claims it on
    // the next line. Once claimed it is gone, and a second claim finds nothing.
    EXPECT_EQ(CodeOf(SignIn("thief").Combat().ConsumeCombatOutcome(fight.outcomeId)), 403);
    const CombatRewardDto reward = Ok(client.Combat().ConsumeCombatOutcome(fight.outcomeId));
    EXPECT_EQ(reward.outcome, CombatOutcome::Win);
    EXPECT_THAT(*reward.killedInstances, ElementsAre(Starter::slime, Starter::secondSlime));
    EXPECT_GT(ServerHero().Track(ProgressionType::Hero).value, 0);
    EXPECT_EQ(CodeOf(client.Combat().ConsumeCombatOutcome(fight.outcomeId)), 404);
    EXPECT_EQ(Ok(client.Logs().GetDefeatedEncounterLogs(heroId, StartTime(), Now())).size(), 2u);

    // Claiming does not bring the enemy back; it can be fought again after its respawn time.
    EXPECT_EQ(CodeOf(client.Combat().FightEncounter(heroId, {Starter::slime}, {})), 400);
    Frame(encounter->respawnTimeInSeconds);
    Beat(Starter::slime);
}

TEST_F(Adventure, AFightThatCannotHappenCostsNothing) {
    const int energyBefore = controls.Amount(heroId, energy);
    // In turn: no enemy, the same one twice, a trader beside a slime, the chief whom other tests
    // fight as a group, and an unknown id. One bad id refuses the whole fight, even beside a good
    // one.
    for (const CombatSetup::InstanceIds& enemies : std::vector<CombatSetup::InstanceIds>{
             {}, {Starter::slime, Starter::slime}, {Starter::slime, Starter::trader}, {Starter::banditChief}, {9999}})
        EXPECT_GE(CodeOf(client.Combat().FightEncounter(heroId, enemies, {})), 400);
    EXPECT_EQ(controls.Amount(heroId, energy), energyBefore);

    controls.SetCurrency(heroId, energy, 0);
    EXPECT_EQ(CodeOf(client.Combat().FightEncounter(heroId, {Starter::slime}, {})), 400);
}

TEST_F(Adventure, ADynamicSpawnIsFoughtOnlyWhileItIsThere) {
    controls.SetLevel(heroId, 10);
    std::set<int> codes;
    // The attempts are 20 seconds apart and so span about five minutes, in which the spawn must be
    // met both present and absent. The set is sorted, hence 200 before 400.
    for (int attempt = 0; attempt < 15; ++attempt, Frame(20))
        codes.insert(CodeOf(client.Combat().FightEncounter(heroId, {Starter::goldenSlime}, {})));
    EXPECT_THAT(codes, ElementsAre(200, 400));
}

TEST_F(Adventure, QuestsAdvanceByTalkingAndKillingAndLeadToTheNext) {
    // Quest 25 is closed until 23 is claimed, and 23 cannot be claimed before it has progressed.
    // The claim then accepts 25 by itself, and 23 can be neither claimed again nor abandoned.
    EXPECT_EQ(CodeOf(client.Quest().AcceptQuest(heroId, 25)), 400);
    EXPECT_EQ(CodeOf(client.Quest().ClaimQuest(heroId, 23)), 400);
    Ok(client.Quest().ProgressQuest(heroId, 23, {1}));
    EXPECT_EQ(Ok(client.Quest().ClaimQuest(heroId, 23)).acceptedQuest->blueprintId, 25);
    EXPECT_EQ(CodeOf(client.Quest().ClaimQuest(heroId, 23)), 400);
    EXPECT_EQ(CodeOf(client.Quest().AbandonQuest(heroId, 23)), 400);

    EXPECT_THAT(*Ok(client.Quest().ProgressQuest(heroId, 25, {99})).progress, ElementsAre(0))
        << "kills are not the client's to report";
    EXPECT_EQ(Beat(Starter::slime).questProgress->at(0).progressChange, 1);
    // The kill had brought the progress to 1; abandoning the quest and accepting it again starts
    // it from 0.
    Ok(client.Quest().AbandonQuest(heroId, 25));
    EXPECT_THAT(*Ok(client.Quest().AcceptQuest(heroId, 25)).progress, ElementsAre(0));
    controls.FinishObjectives(heroId, 25);
    // With the objectives already full, a further kill reports no progress.
    EXPECT_THAT(*Beat(Starter::secondSlime).questProgress, IsEmpty());
    EXPECT_EQ(Ok(client.Quest().ClaimQuest(heroId, 25)).appliedReward->addedItems->size(), 1u);
}

TEST_F(Adventure, GatheringTravellingAndOtherQuestsCountAsObjectives) {
    controls.StartQuest(heroId, 27);
    controls.StartQuest(heroId, 40);
    EXPECT_THAT(
        *Ok(client.Gather().ConsumeGather(heroId, Starter::moonpetal, 6)).questProgress->at(0).updatedState->progress,
        ElementsAre(1));
    controls.FinishObjectives(heroId, 40);
    // Claiming quest 40 itself advances an objective of another quest, which the reply lists as
    // updated.
    EXPECT_THAT(*Ok(client.Quest().ClaimQuest(heroId, 40)).updatedQuests->at(0).progress, ElementsAre(1, 0));

    controls.CompleteQuest(heroId, 138);
    // The hero stands at the shore before accepting, so the objective of being there is met from
    // the start and progress begins at 1, 0.
    controls.Place(heroId, Starter::shore, {-30, 0, -10});
    EXPECT_THAT(*Ok(client.Quest().AcceptQuest(heroId, 24)).progress, ElementsAre(1, 0));
}

TEST_F(Adventure, IdleTimeCountsFromTheLastStepCarriesItsRestAndIsCapped) {
    controls.StartQuest(heroId, 25);
    // These 5000 seconds must not count, since Place starts the idle time anew. The 1500 that
    // follow give two kills at 600 seconds each and leave 300 over.
    Frame(5000);
    controls.Place(heroId, Starter::meadow, {});
    Frame(1500);
    const IdleOutcomeDto first = Ok(client.Idle().ConsumeIdle(heroId));
    EXPECT_EQ(first.mobKills->at(0).count, 2);
    EXPECT_EQ(first.questProgress->at(0).progressChange, 2);
    EXPECT_EQ(first.areaId, Starter::meadow);
    // The 300 seconds left over and these 301 make 601, just enough for one more kill.
    Frame(301);
    EXPECT_EQ(Ok(client.Idle().ConsumeIdle(heroId)).mobKills->at(0).count, 1);

    Frame(100'000);
    const IdleOutcomeDto capped = Ok(client.Idle().ConsumeIdle(heroId));
    // Kills stop at 28'800 seconds' worth, which is 48, while the reported time is not capped. The
    // excess is dropped, so the next claim finds none.
    EXPECT_EQ(capped.mobKills->at(0).count, 28'800 / 600);
    EXPECT_GT(capped.timeIdleInSeconds, 100'000);
    EXPECT_THAT(*Ok(client.Idle().ConsumeIdle(heroId)).mobKills, IsEmpty());
}

TEST_F(Adventure, QuickIdleTakesAFullChargeOrGems) {
    EXPECT_EQ(CodeOf(client.Idle().QuickIdle(heroId, CurrencyBlueprint::QuickIdle)), 400)
        << "nothing to fight in the village";
    controls.Place(heroId, Starter::meadow, {});
    // The refusal in the village must not have used up the charge, which is spent here. That
    // leaves the next call without one, and gold is not accepted in its place.
    EXPECT_EQ(Ok(client.Idle().QuickIdle(heroId, CurrencyBlueprint::QuickIdle)).idleOutcome->mobKills->at(0).count, 12);
    EXPECT_EQ(CodeOf(client.Idle().QuickIdle(heroId, CurrencyBlueprint::QuickIdle)), 400);
    EXPECT_EQ(CodeOf(client.Idle().QuickIdle(heroId, gold)), 400);
    controls.SetCurrency(heroId, CurrencyBlueprint::Gems, 16);
    // The price is 15 gems, so 16 leave 1.
    EXPECT_EQ(Ok(client.Idle().QuickIdle(heroId, CurrencyBlueprint::Gems)).walletUpdate->amount, 1);
}

/// A client names the area that it showed when it sent the path, which lags behind a hero who has just crossed a
/// border; the hero's place decides, as it does what the client shows.
TEST_F(Adventure, IdleIsFoughtInTheAreaWhereTheHeroStands) {
    // Walks to `to` while naming an area of the caller's choice. The path takes 2 seconds and the
    // frame 3, so the hero has arrived; the charge is then refilled, so that a refusal can only
    // come from the place.
    const auto walk = [&](Vector3Dto to, std::int64_t namedArea) {
        Ok(client.Movement().MoveHeroByOffset(heroId, {{.endOffset = 2, .to = to, .zoneId = 1, .areaId = namedArea}}));
        Frame(3);
        controls.SetCurrency(heroId, CurrencyBlueprint::QuickIdle, Record<CurrencyBlueprint>(5)->maxAmount);
    };
    controls.Place(heroId, Starter::village, {0, 0, -32});
    // The border lies between z = -21.5 and z = -20.5. Each walk names the area being left, and
    // the reply must follow the position instead.
    walk({0, 0, -20.5f}, Starter::village);
    EXPECT_EQ(Ok(client.Idle().QuickIdle(heroId, CurrencyBlueprint::QuickIdle)).idleOutcome->areaId, Starter::meadow);

    walk({0, 0, -21.5f}, Starter::meadow);
    EXPECT_EQ(CodeOf(client.Idle().QuickIdle(heroId, CurrencyBlueprint::QuickIdle)), 400) << "back in the village";

    controls.CompleteQuest(heroId, 138);
    walk({-30, 0, -10}, Starter::meadow);
    EXPECT_THAT(*Ok(client.Quest().AcceptQuest(heroId, 24)).progress, ElementsAre(1, 0)) << "at the shore";
}

TEST_F(Adventure, AGroupFightIsAnnouncedToAllAndReplaysFromItsOutcome) {
    IGameClient& second = SignIn("second player");
    const auto friendId = controls.CreateHero(second.UserId(), "Friend", HeroClass::Mage);
    controls.SetLevel(heroId, 10);
    controls.SetLevel(friendId, 10);
    controls.StartQuest(friendId, 28);
    // Collecting has to begin before anyone joins; the list behind this reference grows as updates
    // arrive.
    const auto& updates = Collect(client.GroupFight().groupUpdated);

    // The friend joins first and so comes first in the outcome's rewards, which the checks on
    // quest progress at the end rely on.
    Ok(second.GroupFight().JoinGroup(Starter::banditChief, friendId));
    const GroupFightDto group = Ok(client.GroupFight().JoinGroup(Starter::banditChief, heroId));
    // Two heroes fill the group, so a third is refused.
    EXPECT_THROW(controls.JoinGroup(controls.AddScriptedHero("Late"), Starter::banditChief), Refusal);
    Ok(client.GroupFight().StartGroupFight(group, heroId));
    EXPECT_EQ(CodeOf(second.GroupFight().StartGroupFight(group, friendId)), 400);

    ASSERT_EQ(updates.back().updateType, GroupFightUpdateType::Fight);
    // The update carries the group that fights, equal to the one that was started, beside the
    // lobby, which is already empty again.
    EXPECT_TRUE(ToDomain(updates.back().fightGroup).Equals(ToDomain(group)));
    EXPECT_THAT(*updates.back().group->heroes, IsEmpty());

    const GroupFightOutcome outcome =
        ToDomain(Ok(second.GroupFight().GetFightOutcome(Starter::banditChief, group.sequenceId)));
    const BlueprintProvider& data = server.realm.data;
    // The units are rebuilt from the hero setups in the outcome together with the level and seed
    // of the enemy's instance; any other value would change the turns and their hashes.
    const auto instance = Record<WorldObjectInstanceBlueprint>(Starter::banditChief);
    const auto units = CombatSetup::BuildUnits(outcome.heroUnitSetups, {outcome.encounterId}, {instance->id}, data,
                                               instance->level, instance->seed);
    EXPECT_EQ(outcome.turnHash,
              Replay(data, CombatSetup::CreateFromUnits(data, units, outcome.environment, outcome.combatSeed)));
    EXPECT_EQ(outcome.outcome, CombatOutcome::Win);
    EXPECT_EQ(outcome.updatedEnergy.size(), 2u);
    EXPECT_EQ(outcome.rewards.at(0).questProgress.size(), 1u);
    EXPECT_THAT(outcome.rewards.at(1).questProgress, IsEmpty());
}

TEST_F(Adventure, ALobbyDropsAMemberWhoStopsConfirming) {
    const auto& updates = Collect(client.GroupFight().groupUpdated);
    controls.JoinGroup(controls.AddScriptedHero("Sleepy"), Starter::banditChief);
    // When the list is checked, Sleepy has been silent for 30 seconds and the hero for 15, so the
    // time allowed lies between the two.
    Frame(15);
    Ok(client.GroupFight().JoinGroup(Starter::banditChief, heroId));
    Frame(15);
    EXPECT_THAT(*updates.back().group->heroes, ElementsAre(heroId));
    EXPECT_THAT(*Ok(client.GroupFight().LeaveGroup(Starter::banditChief, heroId)).heroes, IsEmpty());
    // Leaving a group that one is no longer in succeeds as well.
    Ok(client.GroupFight().LeaveGroup(Starter::banditChief, heroId));
}

} // namespace
} // namespace tolvaris::sandbox
