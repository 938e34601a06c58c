#include "game/state/world/WorldObjectStateManager.h"
#include "tests/journeys/Journey.h"
#include "tests/support/SandboxProcess.h"

namespace tolvaris {
namespace {

/// The game and the sandbox server's own program over loopback sockets, on the real clock: a new player's first
/// fight, and the hero found again after a restart.
TEST_F(Journey, AgainstTheSandboxProgram) {
    constexpr double overSockets = 60;
    const SandboxProcess sandbox(TOLVARIS_SANDBOX_PROGRAM, dataFolder + "/server", {"--seed", "1"});
    serverAddress = sandbox.Address();
    Launch();
    WaitFor("Terms", overSockets);
    Tap("Agree");
    WaitForScene(SceneName::CreateHero, overSockets);
    Tap("NameField");
    Type("Iola");
    Tap("Create");
    WaitForScene(SceneName::World, overSockets);
    heroId = State().CurrentHeroId();
    const auto& defeats = *State().worldObjectStateManager;
    ASSERT_TRUE(defeats.IsVisible(firstSlime.value));

    Provoke();
    Tap("Interact");
    PlayFight();
    Await("the slime's defeat", [&] { return !defeats.IsVisible(firstSlime.value); });

    Launch();
    WaitForScene(SceneName::World, overSockets);
    EXPECT_EQ(State().CurrentHeroId(), heroId);
    EXPECT_EQ(State().currentHero->name, "Iola");
    EXPECT_FALSE(State().worldObjectStateManager->IsVisible(firstSlime.value)) << "the server kept the victory";
}

} // namespace
} // namespace tolvaris
