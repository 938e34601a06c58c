#pragma once

#include "core/Subscription.h"
#include "core/Task.h"
#include "domain/player/QuestState.h"
#include "game/state/Forward.h"

#include <vector>

namespace tolvaris {

/// Fetches what the hero holds again each time the connection comes back: the wallet, the tracks, the bag, the quests
/// and the skills. A call that the server carried out may have lost its answer with the connection, and the stores
/// would show the state from before it until a restart.
class HeroResync {
public:
    HeroResync(IGameClient& client, ClientState& clientState);

private:
    /// A failed request leaves its store as it was.
    Task<> Resync();
    /// Takes the server's state of each quest that shows otherwise here.
    void TakeQuests(const std::vector<QuestState>& states);

    IGameClient& client;
    ClientState& clientState;
    Subscription reconnected;
};

} // namespace tolvaris
