#pragma once

#include "core/Cancellation.h"
#include "core/Subscription.h"
#include "game/state/Forward.h"
#include "game/state/blueprints/ServerInfoGate.h"
#include "protocol/Response.h"
#include "protocol/records/SessionDtos.h"

namespace tolvaris {

/// Fetches the game data again when the server announces new data or the connection comes back.
class BlueprintsRefresher {
public:
    /// What a refresh needs of the screens.
    struct Screens {
        /// The overlay's disconnection blocker.
        std::function<void(bool shown)> setBlocker;
        /// The confirmation popup, with "Okay" enabled and "No" hidden.
        ServerInfoGate::ShowMessage showMessage;
        /// The world scene, which follows once the client state has the new data.
        std::function<void()> onBlueprintsRefreshed;
    };

    /// Once `exitToken` is cancelled, a refresh under way asks the server nothing more.
    BlueprintsRefresher(IGameClient& client, ClientState& clientState, ServerInfoGate gate, Screens screens,
                        CancellationToken exitToken);

private:
    /// A trigger during a refresh is dropped.
    Task<> RefreshBlueprints(BlueprintsRefreshedDto settings);
    /// Keeps the blocker up until the server lets this client play, or the game exits.
    Task<> WaitForGate();
    Task<bool> HandleServerInfoResponse(Response<ServerInfoDto> serverInfoResponse);

    IGameClient& client;
    ClientState& clientState;
    ServerInfoGate gate;
    Screens screens;
    CancellationToken exitToken;
    bool inProgress = false;
    Subscriptions subscriptions;
};

} // namespace tolvaris
