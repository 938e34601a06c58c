/*
 * Runs the quest manager of a loaded session against the sandbox server and checks what the player
 * would see: active and tracked quests, offers, banners, loot and the wallet. Tests usually
 * prepare the hero's quests through the controls, call Load(), then accept, progress, claim or
 * abandon while simulated time moves on. Faults refuse, delay or hold back single server calls;
 * SpoiledClaims adds answers that lack a part and calls that throw. Many tests close by comparing
 * the client's stores with the server's record, which is how a step that was not undone or not
 * carried over shows up.
 */
#include "game/state/quests/QuestManager.h"

#include "core/Waits.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/validation/GameDataChecks.h"
#include "game/state/hero/HeroResync.h"
#include "game/state/hero/WalletState.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "net/Deadline.h"
#include "tests/game/state/SessionFixture.h"

namespace tolvaris {
namespace {

using namespace TestData;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// The sandbox's client, except that each claim's answer is spoiled on its way back, and that the call named in
/// `throwing` throws a moment after it was made rather than answering.
class SpoiledClaims final : public IGameClient, public IQuestGateway {
public:
    explicit SpoiledClaims(IGameClient& sandbox) : sandbox(sandbox) {}

    IHeroGateway& Hero() override { return sandbox.Hero(); }
    IBlueprintsGateway& Blueprints() override { return sandbox.Blueprints(); }
    IInventoryGateway& Inventory() override { return sandbox.Inventory(); }
    IActivityGateway& Activity() override { return sandbox.Activity(); }
    IServerGateway& Server() override { return sandbox.Server(); }
    IChatGateway& Chat() override { return sandbox.Chat(); }
    IGroupFightGateway& GroupFight() override { return sandbox.GroupFight(); }
    IMovementGateway& Movement() override { return sandbox.Movement(); }
    IUserGateway& User() override { return sandbox.User(); }
    IUtilsGateway& Utils() override { return sandbox.Utils(); }
    ILeaderboardsGateway& Leaderboards() override { return sandbox.Leaderboards(); }
    ISkillsGateway& Skills() override { return sandbox.Skills(); }
    ICombatGateway& Combat() override { return sandbox.Combat(); }
    IWalletGateway& Wallet() override { return sandbox.Wallet(); }
    IGatherGateway& Gather() override { return sandbox.Gather(); }
    IVendorGateway& Vendor() override { return sandbox.Vendor(); }
    // Quest calls come back to this object and so pass through the overrides below; the other
    // gateways are the sandbox's own.
    IQuestGateway& Quest() override { return *this; }
    IProgressionGateway& Progression() override { return sandbox.Progression(); }
    IIdleGateway& Idle() override { return sandbox.Idle(); }
    ILogsGateway& Logs() override { return sandbox.Logs(); }
    IAreasGateway& Areas() override { return sandbox.Areas(); }
    std::int64_t UserId() const override { return sandbox.UserId(); }
    DateTime BlueprintTimestamp() const override { return sandbox.BlueprintTimestamp(); }
    HubConnectionState ConnectionState() const override { return sandbox.ConnectionState(); }
    Task<> DisposeAsync() override { return sandbox.DisposeAsync(); }
    void ConnectAgain() override { sandbox.ConnectAgain(); }

    Task<Response<QuestStateCollectionDto>> GetQuestState(std::int64_t heroId) override {
        return sandbox.Quest().GetQuestState(heroId);
    }
    Task<Response<QuestStateDto>> AcceptQuest(std::int64_t heroId, Id<QuestBlueprint> questId) override {
        return sandbox.Quest().AcceptQuest(heroId, questId);
    }
    Task<Response<>> AbandonQuest(std::int64_t heroId, Id<QuestBlueprint> questId) override {
        // Awaited before the sandbox is called, so a call that throws leaves the server's record
        // as it was and the quest is still there to bring back.
        co_await ThrowIfAsked("Quest_AbandonQuest");
        co_return co_await sandbox.Quest().AbandonQuest(heroId, questId);
    }
    Task<Response<QuestStateDto>> ProgressQuest(std::int64_t heroId, Id<QuestBlueprint> questId,
                                                const std::vector<std::int32_t>& progress) override {
        return sandbox.Quest().ProgressQuest(heroId, questId, progress);
    }
    Task<Response<QuestRewardDto>> ClaimQuest(std::int64_t heroId, Id<QuestBlueprint> questId) override {
        co_await ThrowIfAsked("Quest_ClaimQuest");
        // The sandbox settles the claim before its answer is touched, so the server counts the
        // quest as claimed whatever spoil takes out of the reward.
        Response<QuestRewardDto> response = co_await sandbox.Quest().ClaimQuest(heroId, questId);
        // An answer without a result is passed on as it is. With one, spoil has to be set, because
        // calling an empty std::function throws.
        if (response.result)
            spoil(*response.result);
        co_return response;
    }

    std::function<void(QuestRewardDto&)> spoil;
    // The call to fail, such as Quest_ClaimQuest. Abandons and claims look at it; while it is
    // empty, both go through.
    std::string throwing;

private:
    Task<> ThrowIfAsked(std::string method) {
        if (method != throwing)
            co_return;
        // The delay makes the exception arrive in a caller that is already suspended, not in one
        // that is still making the call.
        co_await Delay(0.5);
        throw std::runtime_error("The connection's buffer is gone");
    }

    // Held by reference, so the sandbox's client has to outlive this object.
    IGameClient& sandbox;
};

class Quests : public SessionFixture {
protected:
    // Read from the state at each call, so it stays right after a second Load() within one test.
    IQuestManager& Manager() { return *state.questManager; }
    // Null for a quest the hero does not hold, and also for one that was claimed or whose abandon
    // is still out.
    ActiveQuestPtr Active(Id<QuestBlueprint> id) { return Manager().FindActiveQuest(id); }
    Task<> Accept(Id<QuestBlueprint> id) { return Manager().AcceptQuest(server.realm.Get(id)); }
    // The tracked quests as saved in the preferences: a JSON list of ids, such as "[9001]" for the
    // errand.
    std::string Stored() { return preferences.GetString("Store_TrackedQuests"); }

    // Keeps the manager's order, which the tests check along with the names.
    Texts Offered() {
        Texts names;
        for (const auto& quest : Manager().GetAvailableQuests(giver))
            names.push_back(quest->name);
        return names;
    }

    /// Reports the hunt's counters, of which the one at `index` has changed.
    void Report(std::vector<int> progress, int index, float flightSeconds = 0) {
        // Set before the update, because the loot recorder hands this value back as the flight
        // time of the pickup that the update queues.
        loot->flightSeconds = flightSeconds;
        Manager().UpdateQuestStateProgress({{{heroId, hunt, std::move(progress)}, index, 1}}, {});
    }
};

TEST_F(Quests, AChainRunsFromAcceptToTheLastAutomaticClaim) {
    Load();
    // The journey is missing because it requires the errand to be completed, and the chores
    // because they have no giver.
    EXPECT_THAT(Offered(), ElementsAre("Errand", "Hunt"));
    const Task<> accepting = Accept(errand);
    // The quest is active and tracked before the accept has been waited for, and a second accept
    // finishes at once.
    EXPECT_TRUE(Active(errand)->IsTracked().Value());
    EXPECT_TRUE(Accept(errand).IsCompleted());
    Await(accepting);
    EXPECT_THAT(Offered(), ElementsAre("Hunt"));

    const Task<> talking = Manager().ProgressQuest(errand, talk);
    EXPECT_TRUE(Active(errand)->Claimable().Value());
    EXPECT_TRUE(Manager().ProgressQuest(errand, talk).IsCompleted());
    // The claim goes out by itself 1.5 s after the last objective is done: at 1.4 s nothing is
    // announced, and by 1.9 s the banner, the coins and the new offers are there.
    RunFor(1.4);
    EXPECT_EQ(announcements.shown, Texts{});
    RunFor(0.5);
    EXPECT_EQ(announcements.shown, Texts{"Quest Completed!/Errand"});
    EXPECT_EQ(loot->drops, Texts{"10 coins"});
    // The journey is on offer for a moment, until the errand's autoAcceptNext takes it. Unlike the
    // errand, which was accepted by hand, it is then not tracked.
    EXPECT_THAT(Offered(), ElementsAre("Journey", "Hunt"));
    RunFor(1);
    ASSERT_TRUE(Active(journey));
    EXPECT_FALSE(Active(journey)->IsTracked().Value());

    // The meadow ends at x = 50, so a walk to x = 60 enters the grove. That fulfils the journey's
    // one objective and sets off its own automatic claim.
    Await(state.localHeroMovementManager->Move({{.endOffset = 1, .to = Vector3Dto{60, 0, 0}, .zoneId = zone}}));
    RunFor(3);
    EXPECT_THAT(Manager().CompletedQuests().Items(), ElementsAre(errand, journey));
    EXPECT_EQ(sink.Named("quest_accepted").size(), 1u);
    EXPECT_EQ(sink.Named("quest_claimed").size(), 2u);
    ExpectStoresMatchServer();
}

TEST_F(Quests, EachRefusalIsUndone) {
    // Gives each flow below a quest in the state it needs: the hunt is ready to claim, the first
    // chore is under way and the errand is still to be accepted.
    controls.FinishObjectives(heroId, hunt);
    controls.StartQuest(heroId, firstChore);
    Load();
    const std::pair<const char*, std::function<Task<>()>> flows[] = {
        {"Quest_AcceptQuest", [&] { return Accept(errand); }},
        {"Quest_AbandonQuest", [&] { return Manager().AbandonQuest(Active(hunt)); }},
        {"Quest_ProgressQuest", [&] { return Manager().ProgressQuest(firstChore, talk); }},
        {"Quest_ClaimQuest", [&] { return Manager().ClaimQuest(Active(hunt)); }}};
    // The claim has to come last: its refusal shows a banner, and the first check in the loop
    // expects that there has been none so far.
    for (const auto& [call, flow] : flows) {
        SCOPED_TRACE(call);
        EXPECT_EQ(announcements.shown, Texts{});
        faults.Refuse(call);
        Await(flow());
        RunFor(2);
        ExpectStoresMatchServer();
        // Accepting tracks the errand at once, so the empty list shows that the refusal took the
        // tracking back too.
        EXPECT_EQ(Stored(), "[]");
    }
    EXPECT_EQ(faults.Hits(), 4);
    EXPECT_EQ(announcements.shown, Texts{"Claim failed/Hunt"});
    EXPECT_TRUE(sink.Named("quest_claimed").empty());

    // A refused claim can be repeated. The hunt is handed in at the den, which stands at x = 7, so
    // its coins have a source, while the errand's are recorded as plain "10 coins".
    Await(Manager().ClaimQuest(Active(hunt)));
    EXPECT_EQ(loot->drops, Texts{"10 coins from 7"});
    ExpectStoresMatchServer();
}

TEST_F(Quests, AnAutomaticClaimThatKeepsBeingRefusedWaitsLongerEachTimeAndTellsOnce) {
    Load();
    Await(Accept(errand));
    faults.StartRecording();
    faults.Refuse("Quest_ClaimQuest", {.times = 3});
    const Task<> talking = Manager().ProgressQuest(errand, talk);
    struct Attempt {
        /// Since the answer to the attempt before.
        double wait;
        bool isRefused;
        /// Once the attempt is answered.
        Texts told;
    };
    // The wait doubles after each refusal. The banner texts stay the same over three attempts
    // because the failure is announced at the first one only.
    const Attempt attempts[] = {{1.5, true, {"Claim failed/Errand"}},
                                {3, true, {"Claim failed/Errand"}},
                                {6, true, {"Claim failed/Errand"}},
                                {12, false, {"Claim failed/Errand", "Quest Completed!/Errand"}}};
    int count = 0;
    double sinceLastAttempt = 0;
    for (const auto& [wait, isRefused, told] : attempts) {
        SCOPED_TRACE(wait);
        // Stops 0.2 s before the attempt is due, and the 0.4 s below ends 0.2 s after it. For the
        // second attempt the clock already stands 0.2 s past the first, so 3 - 0.2 - 0.2 = 2.6 s
        // are left to run.
        RunFor(wait - 0.2 - sinceLastAttempt);
        EXPECT_EQ(faults.Count("Quest_ClaimQuest"), count);
        RunFor(0.4);
        sinceLastAttempt = 0.2;
        EXPECT_EQ(faults.Count("Quest_ClaimQuest"), ++count);
        EXPECT_EQ(announcements.shown, told);
        // A refusal leaves the quest as it was before the claim: active, unclaimed and still tracked.
        const ActiveQuestPtr quest = Active(errand);
        ASSERT_EQ(quest != nullptr, isRefused);
        if (quest)
            EXPECT_TRUE(quest->IsTracked().Value());
        EXPECT_EQ(Stored(), isRefused ? "[9001]" : "[]");
    }
    RunFor(1);
    ExpectStoresMatchServer();
}

TEST_F(Quests, AClaimWhoseAnswerLacksItsRewardsStillStandsAndBringsTheNextQuest) {
    SpoiledClaims spoiled(client);
    // Has to be set before Load(), which builds the session on the client this points to.
    sessionClient = &spoiled;
    const struct {
        const char* lacking;
        std::function<void(QuestRewardDto&)> spoil;
        int gold;
    } cases[] = {
        {"reward collection", [](QuestRewardDto& reward) { reward.rewardCollection.reset(); }, 10},
        {"applied reward", [](QuestRewardDto& reward) { reward.appliedReward.reset(); }, 0},
    };
    for (const auto& [lacking, spoil, gold] : cases) {
        SCOPED_TRACE(lacking);
        // Both cases share one server hero, so the quests and the gold of the first are cleared
        // for the second to start from the same point.
        controls.Edit(heroId, [](sandbox::HeroRecord& hero) { hero.quests.clear(); });
        controls.SetCurrency(heroId, CurrencyBlueprint::Gold, 0);
        spoiled.spoil = spoil;
        Load();
        // Load() forgets the announcements but keeps the log and the drops, so these are emptied
        // here.
        log.clear();
        loot->drops.clear();
        Await(Accept(errand));
        Await(Manager().ProgressQuest(errand, talk));
        // Covers the 1.5 s before the automatic claim and the acceptance of the journey after it.
        RunFor(3);
        EXPECT_TRUE(HasLogged(std::string("without its ") + lacking));
        EXPECT_EQ(announcements.shown, Texts{"Quest Completed!/Errand"});
        EXPECT_EQ(loot->drops, Texts{}) << "nothing to show where the roll is missing";
        // The wallet follows the applied reward: it gains the 10 gold when just the reward
        // collection is missing, and stays at 0 when the applied reward is.
        EXPECT_EQ(state.walletState->Get(CurrencyBlueprint::Gold).amount.Value(), gold);
        EXPECT_THAT(Manager().CompletedQuests().Items(), ElementsAre(errand));
        EXPECT_TRUE(Active(journey)) << "the follow-up quest";
    }
}

// However its call ends, a claim or an abandon lets go of the quest: a call that throws is refused.
TEST_F(Quests, AClaimOrAnAbandonWhoseCallThrowsBringsTheQuestBack) {
    SpoiledClaims spoiled(client);
    sessionClient = &spoiled;
    // A claim that gets through calls spoil, so it must not be empty; this one leaves the reward
    // whole.
    spoiled.spoil = [](QuestRewardDto&) {};
    controls.StartQuest(heroId, errand);
    controls.FinishObjectives(heroId, hunt);
    Load();
    const std::pair<const char*, std::function<Task<>()>> flows[] = {
        {"Quest_AbandonQuest", [&] { return Manager().AbandonQuest(Active(errand)); }},
        {"Quest_ClaimQuest", [&] { return Manager().ClaimQuest(Active(hunt)); }}};
    for (const auto& [call, flow] : flows) {
        SCOPED_TRACE(call);
        spoiled.throwing = call;
        // The exception still reaches the caller, but by then the manager must have put the quest
        // back among the active ones.
        EXPECT_THROW(Await(flow()), std::runtime_error);
        spoiled.throwing.clear();
        EXPECT_TRUE(Manager().LeavingQuests().empty());
        // Ends the test if either is null, since the next line dereferences both.
        ASSERT_TRUE(Active(errand) && Active(hunt));
        EXPECT_FALSE(Active(errand)->IsLeaving().Value() || Active(hunt)->IsLeaving().Value());
        EXPECT_TRUE(Manager().CompletedQuests().empty());
        ExpectStoresMatchServer();
    }
    // Both can still leave, and the giver offers the dropped one again.
    Await(Manager().AbandonQuest(Active(errand)));
    Await(Manager().ClaimQuest(Active(hunt)));
    EXPECT_THAT(Offered(), ElementsAre("Errand"));
    EXPECT_THAT(Manager().CompletedQuests().Items(), ElementsAre(hunt));
    ExpectStoresMatchServer();
}

TEST_F(Quests, AnAbandonedQuestStaysGoneWhateverWasStillUnderWay) {
    Load();
    // None of the three calls is waited for, so they overlap. The 3 s below outlast the 1.5 s
    // after which a finished errand claims itself, so a claim left pending would show as a banner.
    Ignore(Accept(errand));
    Ignore(Manager().ProgressQuest(errand, talk));
    Ignore(Manager().AbandonQuest(Active(errand)));
    RunFor(3);
    EXPECT_FALSE(Active(errand));
    EXPECT_EQ(announcements.shown, Texts{});
}

// A quest whose abandon or claim is out is still the hero's: no giver offers it meanwhile, and nothing abandons it.
TEST_F(Quests, WhatIsOutIsNeitherOfferedNorAbandoned) {
    controls.StartQuest(heroId, errand);
    Load();
    // Keeps the abandon out for a second, so that the offers can be read before it is answered.
    faults.Delay("Quest_AbandonQuest", 1);
    const Task<> abandoning = Manager().AbandonQuest(Active(errand));
    EXPECT_THAT(Offered(), ElementsAre("Hunt"));
    Await(abandoning);
    EXPECT_THAT(Offered(), ElementsAre("Errand", "Hunt"));

    Await(Accept(errand));
    // Kept here because Active() gives null once the quest is claimed, and the abandons below
    // still need the object.
    const ActiveQuestPtr quest = Active(errand);
    faults.Delay("Quest_ClaimQuest", 1);
    Ignore(Manager().ProgressQuest(errand, talk));
    // The claim leaves at 1.5 s and its answer takes another second. At 1.6 s it is therefore
    // still out, and the next RunFor ends at 2.6 s, just after the answer.
    RunFor(1.6);
    ASSERT_EQ(faults.Count("Quest_ClaimQuest"), 1);
    EXPECT_TRUE(Manager().AbandonQuest(quest).IsCompleted()) << "while the claim is out";
    RunFor(1);
    EXPECT_TRUE(Manager().AbandonQuest(quest).IsCompleted()) << "once it is claimed";
    // The one call is the abandon from the start of the test; the two attempts since then did not
    // reach the server.
    EXPECT_EQ(faults.Count("Quest_AbandonQuest"), 1);
    EXPECT_THAT(Manager().CompletedQuests().Items(), ElementsAre(errand));
    // Leaves time for the journey to be accepted as the errand's follow-up before the stores are
    // compared.
    RunFor(1.5);
    ExpectStoresMatchServer();
}

TEST_F(Quests, AResyncWhileAnAbandonIsOutBringsTheQuestBackOnlyIfTheAbandonIsRefused) {
    controls.StartQuest(heroId, errand);
    controls.StartQuest(heroId, hunt);
    Load();
    // Not used by name again: it works through the client and the state it is given, so it has to
    // live through both passes.
    const HeroResync resync(client, state);
    // The first pass gives up the errand for good. The second abandons the hunt and is refused, so
    // the hunt is there to be checked at the end of both.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "carried out");
        const Id<QuestBlueprint> leaving = refused ? hunt : errand;
        // A call that has no answer in time has the hero's state fetched again, while the abandon waits for the server.
        faults.Late("Quest_ProgressQuest", answerDeadlineSeconds + 5);
        // Goes through the client and not the manager, for a quest the hero does not hold: what
        // counts is that its answer is late.
        Ignore(client.Quest().ProgressQuest(heroId, firstChore, {1}));
        // Stops 1 s before the deadline. The abandon then goes out with 4 s to its answer, so the
        // deadline passes 1 s into it, and the check after 2 s falls between the two.
        RunFor(answerDeadlineSeconds - 1);
        if (refused)
            faults.Add("Quest_AbandonQuest", {sandbox::Fault::Kind::Refuse, 4});
        else
            faults.Delay("Quest_AbandonQuest", 4);
        // Meanwhile the hunt moves on on the server, which the resync brings: a refused abandon leaves it there.
        const int kills = refused ? 5 : 2;
        controls.Edit(heroId, [&](sandbox::HeroRecord& hero) {
            // The result of the search is used directly, so the hunt must still be among the
            // server's quests here.
            std::ranges::find(hero.quests, hunt, &QuestState::blueprintId)->progress = {kills, 0};
        });
        const Task<> abandoning = Manager().AbandonQuest(Active(leaving));
        RunFor(2);
        EXPECT_FALSE(Active(leaving)) << "back while its abandon is out";
        Await(abandoning);
        RunFor(1);
        EXPECT_EQ(static_cast<bool>(Active(leaving)), refused);
        // In the second pass the hunt leaves with 2 kills and returns with 5, so it is the
        // resynced copy that comes back and not the one that was abandoned.
        EXPECT_THAT(Active(hunt)->GetQuestState().progress, ElementsAre(kills, 0));
        ExpectStoresMatchServer();
    }
}

TEST_F(Quests, ReportedProgressWaitsForItsPickupAndNeverGoesBack) {
    controls.StartQuest(heroId, hunt);
    Load();
    const auto counters = [&] { return Active(hunt)->GetQuestState().progress; };
    int claimableNotices = 0;
    const Subscription counting = Manager().questBecameClaimable.Subscribe([&] { ++claimableNotices; });

    // Only the counter at the reported index is taken over, and pelts wait for their flight. The
    // kills stand at 8 at once, while the third report's pelts are passed over. After 1 s the
    // second pickup sets the pelts to 3, and after 3 s the first lands with its older 1 and
    // changes nothing. The fourth report names counter 5 of a quest that has two, so it has no
    // effect.
    Report({0, 1}, 1, 3);
    Report({0, 3}, 1, 1);
    Report({8, 3}, 0);
    Report({1, 1}, 5);
    RunFor(0.5);
    EXPECT_EQ(loot->drops, (Texts{"Pelt", "Pelt"}));
    EXPECT_THAT(counters(), ElementsAre(8, 0));
    RunFor(3);
    EXPECT_THAT(counters(), ElementsAre(8, 3));
    EXPECT_EQ(claimableNotices, 1);

    // This pickup would land 2 s later, when the quest is already gone, and must not bring it
    // back.
    Report({8, 3}, 1, 2);
    Await(Manager().AbandonQuest(Active(hunt)));
    RunFor(3);
    EXPECT_FALSE(Active(hunt));

    // The 2 kills count although there were 8 before, because the earlier run ended with the
    // abandon.
    Report({2, 0}, 0);
    RunFor(0.1);
    EXPECT_THAT(counters(), ElementsAre(2, 0)) << "the server has started it anew";
}

TEST_F(Quests, AReportThatCrossesAnAbandonCountsOnlyIfThatIsRefused) {
    controls.StartQuest(heroId, hunt);
    Load();
    // Without a loot manager there is no flight to wait for, so the pelts count as soon as the
    // refused quest is back.
    state.lootDropManager = nullptr;
    faults.Refuse("Quest_AbandonQuest");
    Task<> abandoning = Manager().AbandonQuest(Active(hunt));
    Report({0, 2}, 1);
    Await(abandoning);
    RunFor(0.1);
    EXPECT_THAT(Active(hunt)->GetQuestState().progress, ElementsAre(0, 2));

    state.lootDropManager = loot;
    // The abandon is answered after 1 s and the pelt lands after 2 s. One report thus arrives
    // while the call is out, the other's pickup ends after it, and neither may revive the quest.
    faults.Delay("Quest_AbandonQuest", 1);
    abandoning = Manager().AbandonQuest(Active(hunt));
    Report({1, 2}, 0);
    Report({1, 3}, 1, 2);
    RunFor(3);
    EXPECT_FALSE(Active(hunt));
    ExpectStoresMatchServer();
}

// The quest that a refusal brings back is the server's copy from the resync, with what was reported after it.
TEST_F(Quests, ARefusedAbandonKeepsWhatWasReportedAfterTheResync) {
    controls.StartQuest(heroId, hunt);
    Load();
    state.lootDropManager = nullptr;
    // Holds the refusal back for 2 s, so that the resync and the report both arrive while the
    // abandon is out.
    faults.Add("Quest_AbandonQuest", {sandbox::Fault::Kind::Refuse, 2});
    const Task<> abandoning = Manager().AbandonQuest(Active(hunt));
    Manager().ResyncQuestStates({{heroId, hunt, {5, 0}}});
    EXPECT_FALSE(Active(hunt));
    Report({5, 2}, 1);
    Await(abandoning);
    RunFor(0.1);
    ASSERT_TRUE(Active(hunt));
    // The 5 kills come from the resync and the 2 pelts from the report; the quest had neither when
    // it was abandoned.
    EXPECT_THAT(Active(hunt)->GetQuestState().progress, ElementsAre(5, 2));
}

TEST_F(Quests, TheLastFourTrackedAreRestored) {
    for (int i = 0; i < 5; ++i)
        controls.StartQuest(heroId, firstChore + i);
    // Text that is not valid JSON counts as nothing tracked and does not stop the load.
    preferences.SetString("Store_TrackedQuests", "{oops");
    Load();
    EXPECT_TRUE(Manager().TrackedQuests().empty());
    // At most four quests are tracked, and a new one pushes out the oldest. Here 9010 comes first,
    // the repeated 9014 is counted once, and 9011 is the fifth, so 9010 drops out.
    for (const int i : {0, 4, 4, 3, 2, 1})
        Manager().TrackQuest(Active(firstChore + i));
    EXPECT_EQ(Stored(), "[9014,9013,9012,9011]");
    EXPECT_FALSE(Active(firstChore)->IsTracked().Value());

    // On loading, id 1 is skipped because the hero has no such quest, and so is the second 9014.
    // The next three fill the four places, which leaves none for 9010.
    preferences.SetString("Store_TrackedQuests", "[1,9014,9014,9013,9012,9011,9010]");
    Load();
    Manager().UntrackQuest(Active(firstChore + 3));
    EXPECT_EQ(Stored(), "[9014,9012,9011]");
    EXPECT_FALSE(Active(firstChore)->IsTracked().Value());
}

TEST_F(Quests, BadDataIsRefusedOrLoggedAndCountsAsNotDone) {
    // A quest that names records that do not exist never reaches the quests: the whole game data is refused.
    BlueprintCollection world = World();
    QuestBlueprint quest{.name = "Broken", .questGiver = giver, .objectives = {talk, 404}, .prerequisites = {404404}};
    quest.id = broken;
    world.Add(quest);
    controls.PublishGameData(world);
    EXPECT_THAT([&] { Load(); },
                ThrowsMessage<GameDataError>(HasSubstr("cannot find reference to QuestObjectiveBlueprint (404)")));
    // Puts the complete world back, since the rest of the test needs a session that loads.
    controls.PublishGameData(World());

    // The hunt has two objectives but just one counter here, so it is logged as bad and its pelts
    // count as 0.
    controls.Edit(heroId, [&](sandbox::HeroRecord& hero) { hero.quests = {{heroId, hunt, {8}}}; });
    Load();
    EXPECT_TRUE(HasLogged("Bad quest id 9003 Hunt"));
    EXPECT_EQ(Active(hunt)->Progress()[1]->Progress().Value(), 0);
    // Now there is one counter too many. The first two, 8 and 3, meet the objectives, and the
    // surplus does not prevent the claim.
    Manager().AddOrUpdateQuestState({heroId, hunt, {8, 3, 1}});
    EXPECT_TRUE(Active(hunt)->Claimable().Value());
}

TEST_F(Quests, AnObjectiveThatCannotBeDescribedCanStillBeDone) {
    BlueprintCollection world = World();
    // Has no strings to make a long description from, so that comes out empty below.
    QuestObjectiveBlueprint nameless{
        .type = QuestObjectiveType::GatherQuestItems, .values = {2}, .shortDescription = "Find them"};
    // The objective and the quest can share an id, because ids are distinct per record type only.
    nameless.id = 9100;
    QuestBlueprint search{.objectives = {nameless.id}};
    search.id = 9100;
    world.Add(nameless);
    world.Add(search);
    const BlueprintProvider provider(world);
    // Built directly from a provider, without a session. The stored count of 2 meets the
    // objective's value of 2, which makes the quest claimable.
    const ActiveQuest quest(provider, {heroId, search.id, {2}});
    EXPECT_EQ(quest.Progress()[0]->GetLongDescription(), "");
    EXPECT_TRUE(quest.IsClaimable());
}

} // namespace
} // namespace tolvaris
