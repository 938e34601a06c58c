/*
 * Replaces the game data while the game runs, whenever the server announces new data or the
 * connection is made. A run waits for a random delay, passes the server info gate, downloads,
 * hands the result to `ClientState` and then tells the screens. One run goes on at a time, and
 * triggers during it are dropped. If the download fails or the data is refused, the old data stays
 * until the next trigger.
 */
#include "game/state/blueprints/BlueprintsRefresher.h"

#include "client/IGameClient.h"
#include "core/Errors.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "domain/validation/GameDataChecks.h"
#include "game/state/ClientState.h"
#include "protocol/records/BlueprintCollectionDto.h"

namespace tolvaris {

BlueprintsRefresher::BlueprintsRefresher(IGameClient& client, ClientState& clientState, ServerInfoGate gate,
                                         Screens screens, CancellationToken exitToken)
    : client(client), clientState(clientState), gate(gate), screens(std::move(screens)),
      exitToken(std::move(exitToken)) {
    subscriptions += client.Server().blueprintsRefreshed.Subscribe(this, &BlueprintsRefresher::RefreshBlueprints);
    // An announcement made while the client was disconnected did not reach it, so each new
    // connection asks as well.
    subscriptions += client.connectionStateChanged.Subscribe([this](HubConnectionState state) {
        if (state == HubConnectionState::Connected)
            Ignore(RefreshBlueprints({}));
    });
}

Task<> BlueprintsRefresher::RefreshBlueprints(BlueprintsRefreshedDto settings) {
    if (inProgress)
        co_return;
    // Cleared on every way out; a flag left set by an early return would block all later
    // refreshes.
    const auto running = ScopedFlag(inProgress);

    // The spread keeps all clients from asking at the same moment.
    const float delay = Random::Range(0, settings.updateDelaySpread);
    Log::Info("[Blueprints] Refreshing ({}) with {:.1f}s ({:.1f}) delay", settings.version, delay,
              settings.updateDelaySpread);
    try {
        co_await Delay(delay, exitToken);
        co_await WaitForGate();
    } catch (const OperationCanceledError&) {
        co_return;
    }
    // `WaitForGate` also returns normally when its loop sees the cancellation, so its return alone
    // does not prove that the gate was passed.
    if (exitToken.IsCancellationRequested())
        co_return;

    const auto response = co_await client.Blueprints().GetAllBlueprints();
    if (!response.IsSuccessful())
        co_return;
    try {
        clientState.RefreshAndFlushBlueprints(*response.result);
    } catch (const GameDataError& error) {
        Log::Error("[Blueprints] Kept the game data in use, as the new is refused: {}", error.what());
        // Leaves before the screens are told, as nothing has changed for them.
        co_return;
    }
    screens.onBlueprintsRefreshed();
}

// Asks until the gate lets the client through. After a failed call, for instance, the blocker goes
// down, the check answers false, the blocker goes up, and a second later the server is asked
// again.
Task<> BlueprintsRefresher::WaitForGate() {
    while (!exitToken.IsCancellationRequested()) {
        const auto response = co_await client.Server().GetServerInfo();
        // The blocker would cover the popups.
        screens.setBlocker(false);
        const bool passed = co_await HandleServerInfoResponse(response);
        screens.setBlocker(!passed);
        if (passed)
            co_return;
        co_await DelayUnscaled(1, exitToken);
    }
}

Task<bool> BlueprintsRefresher::HandleServerInfoResponse(Response<ServerInfoDto> serverInfoResponse) {
    // A failed call counts as not passed, so it leads to another try and `result` is not touched.
    if (!serverInfoResponse.IsSuccessful())
        co_return false;
    co_return co_await gate.Check(*serverInfoResponse.result, screens.showMessage) == ServerInfoGate::Verdict::Passed;
}

} // namespace tolvaris
