/*
 * Checks the services that depend on the device's clock, preferences and pauses, without loading a
 * session. The tests drive time by hand, through scheduler ticks or single scene frames, and then
 * read the service or what it stored in `preferences`.
 */
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/state/analytics/PlaytimeTracker.h"
#include "game/state/badges/PipManager.h"
#include "game/state/time/ServerTime.h"
#include "tests/game/state/SessionFixture.h"

namespace tolvaris {
namespace {

using testing::ElementsAre;

class Device : public testing::Test {
protected:
    void RunFor(double seconds) {
        // A 64th of a second is exact in binary, so the sum gathers no rounding error and the
        // number of ticks is predictable.
        for (double passed = 0; passed < seconds; passed += 1.0 / 64)
            scheduler.Tick(1.0 / 64);
    }

    Scheduler scheduler{DateTime::FromCivil(2025, 1, 1)};
    Preferences preferences;
};

/// A server whose clock is a second ahead, and that answers at once.
class ClockAhead final : public IUtilsGateway {
public:
    Task<Response<TimeDto>> GetCurrentTime() override {
        ++requests;
        co_return isUp ? Response<TimeDto>::Success({UtcNow().AddSeconds(1)}) : Response<TimeDto>::Failure({500});
    }

    int requests = 0;
    bool isUp = true;
};

TEST_F(Device, TheServerClockHalvesItsErrorAndThenAsksRarely) {
    ClockAhead gateway;
    const ServerTime clock(gateway);
    // Creating the clock already sends the first request. Each answer removes half of the
    // remaining error, so one second becomes 0.5 here and 1/16 after four answers.
    EXPECT_NEAR(clock.DifferenceToLocalTime(), 0.5, 1e-6);
    EXPECT_NEAR(clock.LastEstimateDifference(), -1, 1e-6);
    RunFor(0.5);
    EXPECT_EQ(gateway.requests, 4);

    gateway.isUp = false;
    RunFor(2);
    EXPECT_EQ(gateway.requests, 6);
    // The two failed requests change nothing: the value is still 1 - 1/16.
    EXPECT_NEAR(clock.DifferenceToLocalTime(), 0.9375, 1e-6);

    gateway.isUp = true;
    RunFor(13);
    // Two of the ten requests failed. Before the eighth answer the error is 1/128 second, about
    // 7.8 ms, and from there the clock asks rarely.
    EXPECT_EQ(gateway.requests, 10) << "the eighth answer is within 10 ms";
    EXPECT_NEAR((clock.UtcNow() - UtcNow()).TotalSeconds(), 1, 0.005);
    // The flows end while the clock and its gateway, both local to this test, still exist.
    scheduler.EndFlows();
}

TEST_F(Device, BadgesNotifyOnChangesAndAreSavedTogether) {
    // The stored text is cut off; it must count as no badges at all and stay untouched until the
    // first save.
    preferences.SetString("PipState", R"({"ItemIds":[17)");
    PipManager pips(preferences);
    std::vector<bool> hero;
    const Subscription observing = pips.HeroScreen().Subscribe([&](bool shown) { hero.push_back(shown); });
    const Guid item = Guid::NewGuid();
    pips.AddSkill(4);
    pips.AddItem(item);
    pips.AddItem(item);
    pips.ClearSkill(4);
    EXPECT_FALSE(pips.SkillScreen().Value());
    RunFor(0.9);
    // Made 0.9 seconds after the first change, these are still part of the same save: later
    // changes do not restart the delay of about a second.
    pips.AddSkill(5);
    pips.SetDiscordRewardAvailable(true);
    EXPECT_EQ(preferences.GetString("PipState"), R"({"ItemIds":[17)");
    RunFor(0.2);
    EXPECT_EQ(preferences.GetString("PipState"),
              R"({"ItemIds":[")" + item.ToString() + R"("],"SkillIds":[5],"DiscordRewardAvailable":true})");

    const PipManager nextRun(preferences);
    EXPECT_TRUE(nextRun.HeroScreen().Value() && nextRun.SkillScreen().Value() && nextRun.HubScreen().Value());
    pips.ClearItems();
    pips.ClearSkill(5);
    // The subscription reports the current value at once. After that only real changes arrive: the
    // item keeps the badge up when skill 4 is cleared, and skill 5 does when the items are.
    EXPECT_THAT(hero, ElementsAre(false, true, false));
    scheduler.EndFlows();
}

TEST_F(Device, TimeInTheBackgroundIsNotPlayTime) {
    RecordedAnalytics sink;
    AnalyticsManager analytics(sink, preferences);
    Platform platform;
    const Resources resources;
    SceneManager scenes(scheduler, resources, &platform);
    scenes.CreateObject("Tracker")->AddComponent<PlaytimeTracker>().Initialize(analytics);
    // The frame of 5 seconds is left out as time spent away, so 2 + 1 = 3 is stored at the pause.
    for (const double seconds : {2.0, 5.0, 1.0}) {
        scheduler.BeginFrame(seconds);
        scenes.RunFrame();
    }
    platform.SetPaused(true);
    EXPECT_EQ(preferences.GetInt("TotalPlayTime"), 3);

    platform.SetPaused(false);
    scheduler.BeginFrame(2);
    scenes.RunFrame();
    // Exiting stores the time as a pause does: 3 + 2 = 5.
    platform.Exit();
    EXPECT_EQ(preferences.GetInt("TotalPlayTime"), 5);
}

} // namespace
} // namespace tolvaris
