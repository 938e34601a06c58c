#pragma once

#include "core/Task.h"
#include "game/state/Forward.h"

namespace tolvaris {

class AreaLookup;

/// Builds the stores and managers of a session into a `ClientState` that has its current hero and analytics.
///
/// Await the steps in the order given here; scenes and popups may be built between them. A step that cannot do without
/// a server's answer fails with a `ServerCallError` that names the call; the load may then be begun again.
class SessionStateLoader {
public:
    SessionStateLoader(IGameClient& client, ClientState& clientState, const IServerTime& serverTime,
                       Preferences& preferences, IAnnouncements& announcements)
        : client(client), clientState(clientState), serverTime(serverTime), preferences(preferences),
          announcements(announcements) {}

    /// The badges and the leaderboards, which need no game data.
    static void CreateBadges(IGameClient& client, ClientState& clientState, Preferences& preferences);
    /// The game data and the calculators on it.
    Task<> LoadGameData();
    Task<> LoadWallet();
    /// What follows the server's pushes, then the progression, the inventory, and the stats calculated on them.
    Task<> LoadHero();
    /// The discovered areas, the hero's movement, its zone's chat and the profile provider.
    Task<> LoadWhereabouts(AreaLookup areaLookup);
    Task<> LoadQuests();
    Task<> LoadSkills();
    /// What the hero has done to world objects.
    Task<> LoadWorldObjectState();

private:
    IGameClient& client;
    ClientState& clientState;
    const IServerTime& serverTime;
    Preferences& preferences;
    IAnnouncements& announcements;
};

} // namespace tolvaris
