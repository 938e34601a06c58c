/*
 * Checks what the game reports about itself: analytics events, the play and idle times kept from
 * one run to the next, and crash reports. A sink records events in the order sent, and the tests
 * compare names, field order and chosen values. Preferences carry the books between runs, so a
 * second manager on the same preferences stands for the next start of the game. Crash reports
 * begin as log messages, which the monitor filters by type, pattern and a limit before it sends
 * them.
 */
#include "client/PlayFabClient.h"
#include "combat/CombatEngine.h"
#include "combat/CombatSetup.h"
#include "combat/GroupFightOutcome.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/state/analytics/CrashMonitor.h"
#include "game/state/analytics/NopAnalyticsService.h"
#include "game/state/analytics/PlayfabAnalyticsService.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/state/quests/ActiveQuest.h"
#include "tests/game/state/SessionFixture.h"

#include <thread>

namespace tolvaris {
namespace {

using namespace TestData;
using Analytics = SessionFixture;

// Keeps the payload's own order, so a field that moves fails a comparison just as a missing one
// does. Fields whose value is null are listed too.
std::string FieldsOf(const JsonValue& payload) {
    Texts names;
    for (const JsonMember& field : payload.Members())
        names.push_back(field.name);
    return fmt::format("{}", fmt::join(names, " "));
}

TEST_F(Analytics, EachEventHasItsFieldsInOrder) {
    Load();
    // Drops whatever Load sent, so that the list compared below begins with the first call made
    // here.
    sink.events.clear();
    const CombatEngine fight(CombatSetup{}, nullptr, server.realm.stats);
    analytics.TrackAgreedToTerms();
    analytics.TrackFailedToConnect(std::make_exception_ptr(Error("no route")));
    analytics.TrackSessionStarted();
    analytics.TrackHeroCreated();
    analytics.TrackGameStarted();
    analytics.TrackFunnelEvent("map_opened");
    analytics.TrackLowMemory();
    analytics.TrackAreaDiscovered(77);
    analytics.TrackHeroLevelUp(9);
    analytics.TrackDisconnected();
    analytics.TrackReconnected();
    analytics.TrackQuestAccepted({});
    analytics.TrackQuestClaimed(ActiveQuest(*state.blueprintProvider, {heroId, errand, {1}}));
    analytics.TrackPortalTransition({}, {}, {12.5f, 0, -3.25f});
    analytics.TrackZoneLoaded(2, 1, 0.5);
    analytics.TrackGather({}, {}, {});
    analytics.TrackVendorPurchase(nullptr, {}, {}, {});
    analytics.TrackIdleOutcome({}, "Active");
    analytics.TrackCombatOutcome({{server.realm.Get(den), server.realm.Get(pack)}}, 1, 2, 3, fight, true, {}, 4);
    // Two heroes but one unit setup: the second hero still gets its level field, with null in it.
    analytics.TrackGroupCombatOutcome({.heroes = {5, 6}, .heroUnitSetups = {{.profile = {.level = 3}}}}, 1, 0, false,
                                      4);

    // The prefixes build on each other: place contains hero, which contains session. Events that
    // put a field elsewhere in the order spell out their list.
    const std::string session = "session_id playtime total_playtime ";
    const std::string hero = session + "energy total_idletime user_id hero_id hero_level ";
    const std::string place = hero + "zone_id area_id ";
    const Texts expected = {
        "agreed_to_tos: ",
        "failed_to_connect: session_id time user_id details",
        "session_started: " + session + "total_idletime user_id hero_id",
        "hero_created: " + session + "total_idletime user_id hero_id name class",
        "game_started: " + session + "energy total_idletime user_id hero_id zone_id area_id",
        "funnel_event: " + session +
            "energy position total_idletime funnel_id user_id hero_id hero_level zone_id area_id",
        "low_memory: " + session + "zone_id area_id energy position total_idletime user_id hero_id",
        "area_discovered: " + place + "position",
        "hero_level_up: " + place + "position",
        "disconnected: " + place + "position",
        "reconnected: " + place + "position",
        "quest_accepted: " + place + "position quest_id",
        "quest_claimed: " + place + "quest_id position",
        "portal_transition: " + hero + "from to position",
        "zone_loaded: " + hero + "from to loading_time position",
        "gather: " + place + "position instance_id gather_id energy_cost",
        "vendor_purchase: " + place + "instance_id vendor_id position trade_entry_id",
        "idle_outcome: " + place + "time_away idle_time idle_area_id wasted_idle_time source position",
        "combat_outcome: " + place +
            "position outcome health_after health_before health_team1 health_team2 encounter_count combat_seed "
            "instance_seed energy_cost encounter_0",
        "group_combat_outcome: " + place +
            "outcome health_team1 health_team2 instance_id encounter_id encounter_level heroes_count combat_seed "
            "encounter_seed position loot_seed energy_cost hero_0 hero_level_0 hero_1 hero_level_1"};
    Texts sent;
    for (const JsonMember& event : sink.events)
        sent.push_back(event.name + ": " + FieldsOf(event.value));
    // Comparing whole lists also catches an event that is sent twice, left out or out of turn.
    EXPECT_EQ(sent, expected);

    // The area and the level passed to the call are reported in the usual fields, which appear
    // once each.
    EXPECT_EQ(sink.Named("area_discovered")[0]["area_id"].AsInt64(), 77);
    EXPECT_EQ(sink.Named("hero_level_up")[0]["hero_level"].AsInt64(), 9);
    EXPECT_EQ(sink.Named("portal_transition")[0]["position"].AsString(), "12.50;0.00;-3.25");
    EXPECT_EQ(sink.Named("combat_outcome")[0]["health_team1"].AsDouble(), 0);
    EXPECT_TRUE(sink.Named("group_combat_outcome")[0]["hero_level_1"].IsNull());
}

TEST_F(Analytics, TheBooksCarryOverToTheNextRun) {
    analytics.TryTrackLastSession();
    analytics.SetCurrentPlayTime(30, false);
    EXPECT_FALSE(preferences.HasKey("PlayTime_1"));
    analytics.SetCurrentPlayTime(120, false);
    EXPECT_TRUE(sink.events.empty());
    analytics.SetCurrentPlayTime(120.5, true);
    analytics.TrackFunnelEvent("a");
    const JsonValue ping = sink.Named("session_ping").at(0);
    // No hero is loaded yet, so the ping keeps its place and energy fields as null and its
    // position as bare separators, while the funnel event leaves such fields out and has 6 instead
    // of 12.
    EXPECT_TRUE(ping["zone_id"].IsNull() && ping["energy"].IsNull());
    EXPECT_EQ(ping["position"].AsString(), ";;");
    EXPECT_EQ(sink.Named("funnel_event").at(0).Members().size(), 6u);

    // The limit has to be published before Load, which brings the game data to the client.
    controls.PublishGameData(WorldWith({{.key = "idle.max_duration", .values = {1000}}}));
    Load();
    analytics.TrackIdleOutcome({.timeIdleInSeconds = 100.7}, "Active");
    analytics.TrackIdleOutcome({.timeIdleInSeconds = 1500}, "Startup");
    // Of 1500 idle seconds 1000 count and 500 are wasted. With the 100.7 from before, the total
    // logged below is 1100, without the fraction.
    EXPECT_EQ(sink.Named("idle_outcome").at(1)["wasted_idle_time"].AsDouble(), 500);

    NopAnalyticsService logOnly;
    AnalyticsManager nextRun(logOnly, preferences);
    log.clear();
    // The first run already sent "a" and noted it in the preferences, so this call logs nothing
    // and last_session is the one line expected.
    nextRun.TrackFunnelEvent("a");
    nextRun.TryTrackLastSession();
    EXPECT_THAT(
        log,
        testing::ElementsAre(testing::MatchesRegex(
            R"(\[Event\] last_session user: hero: \{"session_id":1,"playtime":120.5,"total_playtime":120(.0)?,"total_idletime":1100\})")));
    nextRun.TrackFunnelEvent("b");
    EXPECT_EQ(preferences.GetString("FunnelEvents"), "a;b");
}

TEST_F(Analytics, EventsReachTheAccountServiceAndAFailureIsSilent) {
    const auto account = MakeRef<PlayFabClient>(network, PlayFabSettings{"https://accounts.test", "TEST"});
    Await(account->LoginWithCustomID("first player", true));
    PlayfabAnalyticsService service(account, "1.0.0a");
    faults.Refuse("/Event/WriteEvents");
    log.clear();
    service.SendEvent("gather", JsonValue::Object({{"energy_cost", 2}}));
    // Gives the refused request time to go out and fail; the empty log below shows that the
    // failure is not reported.
    RunFor(0.25);
    EXPECT_EQ(
        faults.Received("/Event/WriteEvents").at(0).arguments.ToString(),
        R"({"CustomTags":{"client_version":"1.0.0a"},"Events":[{"EventNamespace":"custom","Name":"gather","Payload":{"energy_cost":2}}]})");
    EXPECT_EQ(log, Texts{});
}

class Crashes : public SessionFixture {
protected:
    // May be called again within a test: the new rows then replace the old ones, and a setting
    // without a row returns to its default.
    void Configure(std::vector<ConfigBlueprint> rows) {
        monitor.InitializeSession(BlueprintProvider(WorldWith(std::move(rows))), state);
    }

    // Reads the whole sink, so reports sent before a second Configure are still in the list.
    Texts Reported() {
        Texts messages;
        for (const JsonValue& report : sink.Named("error_occurred"))
            messages.push_back(report["message"].AsString());
        return messages;
    }

    const ConfigBlueprint limitOfNine{.key = "crash.limit", .values = {9}};
    CrashMonitor monitor{sink};
};

TEST_F(Crashes, ByDefaultOnlyTheFirstErrorIsReported) {
    std::string trace;
    // Each of these letters takes two bytes in UTF-8, 5000 in all. The report keeps 2000 bytes,
    // which are 1000 whole letters, so the cut splits none.
    for (int i = 0; i < 2500; ++i)
        trace += "é";
    // A warning is not reported by default and does not use up the limit of one: the next message
    // still counts as 1/1.
    Log::Warning("harmless");
    Log::Write({LogLevel::Exception, "first", trace});
    Log::Error("second");
    EXPECT_EQ(Reported(), Texts{"first"});
    EXPECT_TRUE(HasLogged("[Crash Detected] 1/1 first"));
    const JsonValue report = sink.events.at(0).value;
    EXPECT_EQ(FieldsOf(report), "log_type message user_id hero_id crash_count stack_trace");
    EXPECT_EQ(report["stack_trace"].AsString(), trace.substr(0, 2000));
}

TEST_F(Crashes, TheServerChoosesWhatIsReportedAndCannotBreakTheLog) {
    Configure({limitOfNine,
               {.key = "crash.types", .ids = {2}},
               {.key = "crash.ignore_regex", .strings = {"t.me"}},
               {.key = "crash.include_regex", .strings = {"out"}}});
    // "timeout" matches both patterns and is dropped, so ignoring wins over including. "logout"
    // matches the include pattern alone, and "other" matches neither.
    for (const char* text : {"timeout", "logout", "other"})
        Log::Warning("{}", text);
    // Contains "out" but is an error, which the configured types leave out.
    Log::Error("blackout");
    EXPECT_EQ(Reported(), Texts{"logout"});

    // The first pattern makes a backtracking matcher try exponentially many ways to split a run of
    // x that has no y after it; the second is not a valid expression. Neither may hang the log or
    // hold back the report.
    Configure({limitOfNine,
               {.key = "crash.ignore_regex", .strings = {"(x+x+)+y"}},
               {.key = "crash.include_regex", .strings = {"(("}}});
    const std::string endless(100, 'x');
    Log::Error("{}", endless);
    EXPECT_EQ(Reported(), (Texts{"logout", endless}));
}

TEST_F(Crashes, TheStateIsDumpedOnTheGamesThreadOnly) {
    // The sword is given and equipped before Load, so that the loaded state holds it when the dump
    // is made.
    const Guid swordId = controls.GiveItem(heroId, sword);
    controls.Equip(heroId, swordId);
    Load();
    state.localHeroMovementManager->SetLocalWorldPosition({12.5f, 0, -3.25f});
    Configure({{.key = "crash.limit", .values = {2}}, {.key = "crash.dump_state", .values = {1}}});
    Log::Error("here");
    {
        // Both threads are joined at the end of the block, so both errors are logged before the
        // check that nothing new was sent.
        const std::jthread one([] { Log::Error("there"); });
        const std::jthread another([] { Log::Error("there"); });
    }
    EXPECT_EQ(Reported(), Texts{"here"});
    // Errors from other threads wait for the game's next frame. The limit of 2 leaves room for one
    // of them, and as both say the same, it does not matter which came first.
    Frame();
    EXPECT_EQ(Reported(), (Texts{"here", "there"}));

    const auto reports = sink.Named("error_occurred");
    // The error logged on the game's thread carries the dumped state after the common fields; the
    // one from another thread has the common fields alone.
    EXPECT_EQ(FieldsOf(reports[0]), FieldsOf(reports[1]) +
                                        " last_interactable equipment item_count item_capacity resource_count "
                                        "resource_capacity current_skills zone_id area_id server_pos local_pos");
    EXPECT_EQ(reports[0]["equipment"].AsString(), swordId.ToString());
    EXPECT_EQ(reports[0]["local_pos"].AsString(), "(12.50, 0.00, -3.25)");
    EXPECT_EQ(reports[1]["hero_id"].AsInt64(), heroId);
}

} // namespace
} // namespace tolvaris
