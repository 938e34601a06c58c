#include "game/state/hero/ProgressionState.h"
#include "game/state/world/WorldObjectStateManager.h"
#include "tests/journeys/Journey.h"
#include "tests/support/SandboxProcess.h"

namespace tolvaris {
namespace {

/// On the real clock a loaded machine may stretch a tap into a hold, or land it while its button still moves in; like a
/// player, the journey taps again while nothing has happened.
void TapUntil(Journey& journey, std::string_view path, const std::function<bool()>& done) {
    constexpr int taps = 5;
    constexpr double secondsForAnAnswer = 3;
    for (int tap = 1;; ++tap) {
        journey.Tap(path);
        for (double waited = 0; !done() && waited < secondsForAnAnswer; waited += 0.1)
            journey.Wait(0.1);
        if (done())
            return;
        if (tap == taps)
            journey.Fail(fmt::format("{} taps on {} did nothing", taps, path));
    }
}

/// The game and the sandbox server's own program over loopback sockets, on the real clock: a new player's first
/// fight, and the hero found again after a restart.
TEST_F(Journey, AgainstTheSandboxProgram) {
    constexpr double overSockets = 60;
    const SandboxProcess sandbox(TOLVARIS_SANDBOX_PROGRAM, dataFolder + "/server", {"--seed", "1"});
    serverAddress = sandbox.Address();
    Launch();
    WaitFor("Terms", overSockets);
    // Each of these buttons is hidden or covered once it has done its work.
    TapUntil(*this, "Agree", [&] { return !CanTap("Agree"); });
    WaitForScene(SceneName::CreateHero, overSockets);
    TapUntil(*this, "NameField", [&] { return GetEngine().GetPlatform().GetInput().IsTextInputActive(); });
    Type("Iola");
    TapUntil(*this, "Create", [&] { return !CanTap("Create"); });
    WaitForScene(SceneName::World, overSockets);
    heroId = State().CurrentHeroId();
    const auto& defeats = *State().worldObjectStateManager;
    ASSERT_TRUE(defeats.IsVisible(firstSlime.value));

    Provoke();
    TapUntil(*this, "Interact", [&] { return !CanTap("Interact"); });
    PlayFight();
    Await("the slime's defeat", [&] { return !defeats.IsVisible(firstSlime.value); });

    Launch();
    WaitForScene(SceneName::World, overSockets);
    EXPECT_EQ(State().CurrentHeroId(), heroId);
    EXPECT_EQ(State().currentHero->name, "Iola");
    // On the real clock the slime may be back by now on a loaded machine, as its respawn counts from the victory, and
    // the game forgets a defeat once its respawn has passed: what the server kept is what the victory earned.
    const auto& earned = State().progressionState->Get(ProgressionType::Hero);
    EXPECT_TRUE(earned.level.Value() > 1 || earned.value.Value() > 0) << "the server kept the victory";
}

} // namespace
} // namespace tolvaris
