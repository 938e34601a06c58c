/*
 * Steps a client and the sandbox server through virtual time, frame by frame: waiting for a task
 * or a condition means running frames until it holds. Construction already uses this loop, to sign
 * the first player in and create the hero.
 */
#include "tests/support/SandboxFixture.h"

#include "client/GameClientFactory.h"
#include "client/PlayFabClient.h"
#include "json/DefaultJsonSerializer.h"

namespace tolvaris {

SandboxFixture::SandboxFixture(const sandbox::SandboxOptions& options, const BlueprintCollection& gameData)
    : SandboxHost(options, gameData), client(SignIn("first player")),
      heroId(controls.CreateHero(client.UserId(), "Tester")) {
    // Signing in and creating the hero made calls of their own; forgotten here, they don't mix
    // with those that a test makes.
    faults.ForgetReceived();
}

SandboxFixture::~SandboxFixture() {
    scheduler.EndFlows();
}

void SandboxFixture::Frame(double seconds) {
    // The client's clock moves first, so that an answer finds both clocks alike.
    scheduler.BeginFrame(seconds);
    Advance(seconds);
    scheduler.ResumeWaits();
}

void SandboxFixture::RunFor(double seconds) {
    // Only whole frames run, so the time is rounded up: 0.1 s takes four frames of 1/32 s, 0.125 s
    // in all.
    for (double passed = 0; passed < seconds; passed += frameSeconds)
        Frame();
}

void SandboxFixture::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
    // The condition is tested before each frame, so one that already holds costs no time.
    for (double passed = 0; !condition(); passed += frameSeconds) {
        if (passed > limitSeconds)
            throw Error(fmt::format("What the test waits for did not happen within {} s.", limitSeconds));
        Frame();
    }
}

IGameClient& SandboxFixture::SignIn(const std::string& customId) {
    const auto accountService = MakeRef<PlayFabClient>(network, PlayFabSettings{"https://accounts.test", "TEST"});
    const PlayFabLoginResult login = Await(accountService->LoginWithCustomID(customId, true));
    GameClientFactory factory(network, std::make_shared<DefaultJsonSerializer>(), {"game.test", true});
    return *clients.emplace_back(
        Await(factory.CreateClient(login.sessionTicket, DispatcherOf(scheduler.MainThread()))));
}

void SandboxFixture::RequireSuccess(const Status& status) {
    if (!status.IsSuccessful())
        throw Error(fmt::format("The call failed with {}: {}", status.code, status.message));
}

} // namespace tolvaris
