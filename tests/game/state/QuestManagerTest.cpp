#include "game/state/quests/QuestManager.h"

#include "domain/provider/BlueprintProvider.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "tests/game/state/SessionFixture.h"

namespace tolvaris {
namespace {

using namespace TestData;
using testing::ElementsAre;

class Quests : public SessionFixture {
protected:
    IQuestManager& Manager() { return *state.questManager; }
    ActiveQuestPtr Active(Id<QuestBlueprint> id) { return Manager().FindActiveQuest(id); }
    Task<> Accept(Id<QuestBlueprint> id) { return Manager().AcceptQuest(server.realm.Get(id)); }
    std::string Stored() { return preferences.GetString("Store_TrackedQuests"); }

    Texts Offered() {
        Texts names;
        for (const auto& quest : Manager().GetAvailableQuests(giver))
            names.push_back(quest->name);
        return names;
    }

    /// Reports the hunt's counters, of which the one at `index` has changed.
    void Report(std::vector<int> progress, int index, float flightSeconds = 0) {
        loot->flightSeconds = flightSeconds;
        Manager().UpdateQuestStateProgress({{{heroId, hunt, std::move(progress)}, index, 1}}, {});
    }
};

TEST_F(Quests, AChainRunsFromAcceptToTheLastAutomaticClaim) {
    Load();
    EXPECT_THAT(Offered(), ElementsAre("Errand", "Hunt"));
    const Task<> accepting = Accept(errand);
    EXPECT_TRUE(Active(errand)->IsTracked().Value());
    EXPECT_TRUE(Accept(errand).IsCompleted());
    Await(accepting);
    EXPECT_THAT(Offered(), ElementsAre("Hunt"));

    const Task<> talking = Manager().ProgressQuest(errand, talk);
    EXPECT_TRUE(Active(errand)->Claimable().Value());
    EXPECT_TRUE(Manager().ProgressQuest(errand, talk).IsCompleted());
    RunFor(1.4);
    EXPECT_EQ(announcements.shown, Texts{});
    RunFor(0.5);
    EXPECT_EQ(announcements.shown, Texts{"Quest Completed!/Errand"});
    EXPECT_EQ(loot->drops, Texts{"10 coins"});
    EXPECT_THAT(Offered(), ElementsAre("Journey", "Hunt"));
    RunFor(1);
    ASSERT_TRUE(Active(journey));
    EXPECT_FALSE(Active(journey)->IsTracked().Value());

    Await(state.localHeroMovementManager->Move({{.endOffset = 1, .to = Vector3Dto{60, 0, 0}, .zoneId = zone}}));
    RunFor(3);
    EXPECT_THAT(Manager().CompletedQuests().Items(), ElementsAre(errand, journey));
    EXPECT_EQ(sink.Named("quest_accepted").size(), 1u);
    EXPECT_EQ(sink.Named("quest_claimed").size(), 2u);
    ExpectStoresMatchServer();
}

TEST_F(Quests, EachRefusalIsUndone) {
    controls.FinishObjectives(heroId, hunt);
    controls.StartQuest(heroId, firstChore);
    Load();
    const std::pair<const char*, std::function<Task<>()>> flows[] = {
        {"Quest_AcceptQuest", [&] { return Accept(errand); }},
        {"Quest_AbandonQuest", [&] { return Manager().AbandonQuest(Active(hunt)); }},
        {"Quest_ProgressQuest", [&] { return Manager().ProgressQuest(firstChore, talk); }},
        {"Quest_ClaimQuest", [&] { return Manager().ClaimQuest(Active(hunt)); }}};
    for (const auto& [call, flow] : flows) {
        SCOPED_TRACE(call);
        EXPECT_EQ(announcements.shown, Texts{});
        faults.Refuse(call);
        Await(flow());
        RunFor(2);
        ExpectStoresMatchServer();
        EXPECT_EQ(Stored(), "[]");
    }
    EXPECT_EQ(faults.Hits(), 4);

    Await(Manager().ClaimQuest(Active(hunt)));
    EXPECT_EQ(loot->drops, Texts{"10 coins from 7"});
    ExpectStoresMatchServer();
}

TEST_F(Quests, AnAbandonedQuestStaysGoneWhateverWasStillUnderWay) {
    Load();
    Ignore(Accept(errand));
    Ignore(Manager().ProgressQuest(errand, talk));
    Ignore(Manager().AbandonQuest(Active(errand)));
    RunFor(3);
    EXPECT_FALSE(Active(errand));
    EXPECT_EQ(announcements.shown, Texts{});
}

TEST_F(Quests, ReportedProgressWaitsForItsPickupAndNeverGoesBack) {
    controls.StartQuest(heroId, hunt);
    Load();
    const auto counters = [&] { return Active(hunt)->GetQuestState().progress; };
    int claimableNotices = 0;
    const Subscription counting = Manager().questBecameClaimable.Subscribe([&] { ++claimableNotices; });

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

    Report({8, 3}, 1, 2);
    Await(Manager().AbandonQuest(Active(hunt)));
    RunFor(3);
    EXPECT_FALSE(Active(hunt));

    Report({2, 0}, 0);
    RunFor(0.1);
    EXPECT_THAT(counters(), ElementsAre(2, 0)) << "the server has started it anew";
}

TEST_F(Quests, AReportThatCrossesAnAbandonCountsOnlyIfThatIsRefused) {
    controls.StartQuest(heroId, hunt);
    Load();
    state.lootDropManager = nullptr;
    faults.Refuse("Quest_AbandonQuest");
    Task<> abandoning = Manager().AbandonQuest(Active(hunt));
    Report({0, 2}, 1);
    Await(abandoning);
    RunFor(0.1);
    EXPECT_THAT(Active(hunt)->GetQuestState().progress, ElementsAre(0, 2));

    state.lootDropManager = loot;
    faults.Delay("Quest_AbandonQuest", 1);
    abandoning = Manager().AbandonQuest(Active(hunt));
    Report({1, 2}, 0);
    Report({1, 3}, 1, 2);
    RunFor(3);
    EXPECT_FALSE(Active(hunt));
    ExpectStoresMatchServer();
}

TEST_F(Quests, TheLastFourTrackedAreRestored) {
    for (int i = 0; i < 5; ++i)
        controls.StartQuest(heroId, firstChore + i);
    preferences.SetString("Store_TrackedQuests", "{oops");
    Load();
    EXPECT_TRUE(Manager().TrackedQuests().empty());
    for (const int i : {0, 4, 4, 3, 2, 1})
        Manager().TrackQuest(Active(firstChore + i));
    EXPECT_EQ(Stored(), "[9014,9013,9012,9011]");
    EXPECT_FALSE(Active(firstChore)->IsTracked().Value());

    preferences.SetString("Store_TrackedQuests", "[1,9014,9014,9013,9012,9011,9010]");
    Load();
    Manager().UntrackQuest(Active(firstChore + 3));
    EXPECT_EQ(Stored(), "[9014,9012,9011]");
    EXPECT_FALSE(Active(firstChore)->IsTracked().Value());
}

TEST_F(Quests, BadDataIsLoggedAndCountsAsNotDone) {
    controls.Edit(heroId,
                  [&](sandbox::HeroRecord& hero) { hero.quests = {{heroId, broken, {1, 1}}, {heroId, hunt, {8}}}; });
    Load();
    EXPECT_TRUE(HasLogged("Bad quest objective id 404"));
    EXPECT_FALSE(Active(broken)->IsClaimable());
    EXPECT_EQ(Active(broken)->Progress()[1]->GetShortDescription(), "");

    EXPECT_TRUE(HasLogged("Bad quest id 9003 Hunt"));
    EXPECT_EQ(Active(hunt)->Progress()[1]->Progress().Value(), 0);
    Manager().AddOrUpdateQuestState({heroId, hunt, {8, 3, 1}});
    EXPECT_TRUE(Active(hunt)->Claimable().Value());
}

TEST_F(Quests, AnObjectiveThatCannotBeDescribedCanStillBeDone) {
    BlueprintCollection world = World();
    QuestObjectiveBlueprint nameless{
        .type = QuestObjectiveType::GatherQuestItems, .values = {2}, .shortDescription = "Find them"};
    nameless.id = 9100;
    QuestBlueprint search{.objectives = {nameless.id}};
    search.id = 9100;
    world.Add(nameless);
    world.Add(search);
    const BlueprintProvider provider(world);
    const ActiveQuest quest(provider, {heroId, search.id, {2}});
    EXPECT_EQ(quest.Progress()[0]->GetLongDescription(), "");
    EXPECT_TRUE(quest.IsClaimable());
}

} // namespace
} // namespace tolvaris
