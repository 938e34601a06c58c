// How much the game's memory grows over many fights, zone changes and chat lines once it has warmed up, played by a
// journey against the in-process server. What the server and the journey keep for themselves is let go after each
// round, so the figure is the client's, give or take the server's hero records: kept over all rounds, the server's
// record of the calls and the journey's log lines would be most of the growth, and the holes that they leave in the
// heap stay.

#include "game/state/world/WorldObjectStateManager.h"
#include "sandbox/rules/Movement.h"
#include "tests/journeys/Journey.h"

#include <malloc.h>

#include <fstream>
#include <span>

namespace tolvaris {
namespace {

constexpr Id<AreaBlueprint> camp{30};
/// Cinder imps near the highlands' portal.
constexpr Id<WorldObjectInstanceBlueprint> imps[] = {{204}, {205}, {206}, {207}};
constexpr int fightsPerRound = 8;
/// Until the bag is full and the caches have what they need; the heap's high-water mark moves in these.
constexpr int warmUpRounds = 3;
/// Each round goes through the portal and back.
constexpr int measuredRounds = 25;
/// Heroes who each say one line in the measured rounds, as many in each round.
constexpr int wandererCount = 500;
constexpr Id<WorldObjectInstanceBlueprint> trader{103};

double HeapInUseMb() {
    return static_cast<double>(mallinfo2().uordblks) / (1 << 20);
}

double ResidentMb() {
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

class Growth : public Journey {
protected:
    void Fight(Id<WorldObjectInstanceBlueprint> mob) {
        Await("the mob's respawn", [&] { return State().worldObjectStateManager->IsVisible(mob.value); }, 600);
        // Now and then a tap on "Fight!" starts nothing; the journey taps again, as a player would.
        for (int attempt = 1;; ++attempt) {
            Provoke(mob);
            Tap("Interact");
            const auto fighting = [&] { return Navigation().CurrentScene() == SceneName::Combat; };
            for (double waited = 0; !fighting() && waited < 10; waited += 0.2) {
                // Once the bag is full, each fight asks whether to go on and lose loot.
                if (CanTap("Confirmation/Confirm"))
                    Tap("Confirmation/Confirm");
                Wait(0.2);
            }
            if (fighting())
                break;
            if (attempt == 3)
                Fail("Three taps on the interact button started no fight");
            ++unanswered;
        }
        PlayFight();
        DismissLevelUps();
    }

    void ThroughThePortal(Vec3 before, Vec2 direction) {
        WalkTo(before);
        Steer("the zone's cover", [&] { return Visible("ZoneCover") ? std::nullopt : std::optional(direction); });
        WaitUntilGone("ZoneCover");
        Wait(2);
    }

    /// Everyone hears where a wanderer went, as those of a zone hear of a hero who walks out through its portal.
    void ToTheVale(std::int64_t wanderer) {
        controls.PlaceAt(wanderer, trader, {-6, 0, -3});
        server.realm.pushed.Raise({sandbox::GetHeroMovement(server.realm, controls.Hero(wanderer))});
    }

    /// Wanderers come up to the hero, each says a line over the hero's head, and they go off to the vale.
    void ComeBy(std::span<const std::int64_t> visitors) {
        const Vec3 here = HeroPosition();
        for (std::size_t i = 0; i < visitors.size(); ++i)
            controls.Place(visitors[i], camp,
                           {here.x + static_cast<float>(i % 10) - 5, 0, here.z + static_cast<float>(i / 10) + 2});
        Wait(2);
        for (const std::int64_t visitor : visitors)
            controls.Say(visitor, "Fair winds, traveller");
        Wait(2);
        bubblesShown += static_cast<int>(Bubbles());
        for (const std::int64_t visitor : visitors)
            ToTheVale(visitor);
        Wait(8);
        chatHeroes += static_cast<int>(visitors.size());
    }

    void Round(std::span<const std::int64_t> visitors) {
        ComeBy(visitors);
        for (int fight = 0; fight < fightsPerRound; ++fight)
            Fight(imps[fight % std::size(imps)]);
        // Out of the highlands, and straight back through the portal that the hero stands before.
        ThroughThePortal({0, 0, -36}, {0, -1});
        ThroughThePortal(HeroPosition(), {0, 1});
        fights += fightsPerRound;
        zoneChanges += 2;
        faults.ForgetReceived();
        ForgetLog();
    }

    std::size_t Bubbles() {
        const SceneObject* const bubbles = GetEngine().Scenes().FindObject("SpeechBubbles");
        return bubbles ? bubbles->Children().size() : 0;
    }

    /// Resident and heap megabytes.
    std::pair<double, double> Settled() {
        Wait(5);
        faults.ForgetReceived();
        ForgetLog();
        return {ResidentMb(), HeapInUseMb()};
    }

    int fights = 0;
    int zoneChanges = 0;
    int chatHeroes = 0;
    int bubblesShown = 0;
    int unanswered = 0;
};

// Each measured round also brings heroes by who have never spoken, so that the figure covers what chat keeps. Every
// hero has been seen before the first reading, since the world keeps a view of each hero it has met.
TEST_F(Growth, OverFightsZoneChangesAndChat) {
    CreateReturningHero();
    controls.SetLevel(heroId, 10);
    controls.Place(heroId, camp, {0, 0, -35});
    std::vector<std::int64_t> wanderers;
    for (int hero = 0; hero < wandererCount; ++hero) {
        wanderers.push_back(controls.AddScriptedHero(fmt::format("Wanderer {}", hero)));
        controls.Place(wanderers.back(), camp, {0, 0, -30});
    }
    EnterWorld();
    for (const std::int64_t wanderer : wanderers)
        ToTheVale(wanderer);
    Wait(5);
    for (int round = 0; round < warmUpRounds; ++round)
        Round({});
    fights = zoneChanges = 0;
    const auto before = Settled();
    const std::size_t perRound = wanderers.size() / measuredRounds;
    for (int round = 0; round < measuredRounds; ++round)
        Round(std::span(wanderers).subspan(round * perRound, perRound));
    const auto after = Settled();
    fmt::print("memory.growth_mb {:.1f}\nmemory.growth_heap_mb {:.1f}\nmemory.growth_fights {}\n"
               "memory.growth_zone_changes {}\nmemory.growth_chat_heroes {}\nmemory.growth_bubbles_shown {}\n"
               "memory.growth_bubbles_left {}\n",
               after.first - before.first, after.second - before.second, fights, zoneChanges, chatHeroes, bubblesShown,
               Bubbles());
    if (unanswered > 0)
        fmt::print(stderr, "bench-growth: {} taps on \"Fight!\" started no fight\n", unanswered);
}

/// Tells only what went wrong, so that the output holds nothing but figures.
class Failures : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.failed())
            fmt::print(stderr, "{}:{}: {}\n", result.file_name() ? result.file_name() : "", result.line_number(),
                       result.summary());
    }
};

} // namespace
} // namespace tolvaris

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new tolvaris::Failures);
    return RUN_ALL_TESTS();
}
