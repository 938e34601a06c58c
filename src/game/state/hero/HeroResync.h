#pragma once

#include "core/Subscription.h"
#include "core/Task.h"
#include "game/state/Forward.h"

namespace tolvaris {

/// Fetches the hero's wallet and bag again each time the connection comes back. A call that the server carried out
/// may have lost its answer with the connection, and the stores would show the state from before it until a restart.
class HeroResync {
public:
    HeroResync(IGameClient& client, ClientState& clientState);

private:
    /// A failed request leaves its store as it was.
    Task<> Resync();

    IGameClient& client;
    ClientState& clientState;
    Subscription reconnected;
};

} // namespace tolvaris
