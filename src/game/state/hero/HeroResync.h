#pragma once

#include "core/Subscription.h"
#include "core/Task.h"
#include "game/state/Forward.h"

namespace tolvaris {

/// Fetches what the hero holds again each time the connection comes back, and once the server answers again after a
/// call that changes something had no answer in time: the wallet, the tracks, the bag, the quests and the skills. A
/// call that the server carried out may have lost its answer, and the stores would show the state from before it
/// until a restart.
class HeroResync {
public:
    HeroResync(IGameClient& client, ClientState& clientState);

private:
    void OnRequestTimedOut(const std::string& method);
    /// Resyncs once the server answers again; a reconnection in the meantime resyncs of its own.
    Task<> ResyncAfterTimeouts();
    /// A failed request leaves its store as it was.
    Task<> Resync();

    IGameClient& client;
    ClientState& clientState;
    Subscription reconnected;
    Subscription timedOut;
    /// A call timed out since the last resync began.
    bool isResyncWanted = false;
    bool isAwaitingAnswer = false;
};

} // namespace tolvaris
