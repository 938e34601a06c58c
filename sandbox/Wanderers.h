#pragma once

#include "sandbox/Controls.h"

namespace tolvaris::sandbox {

/// Company for a lone player: scripted heroes who walk their rounds, chat, and fill up a waiting player's group.
///
/// Each is a configuration row "sandbox.wanderer.<Name>": ids are the zone, the area and the items to wear; values
/// the class and the level; strings the waypoints, as "x y z". "sandbox.chatter" holds what they say.
class Wanderers {
public:
    explicit Wanderers(Realm& realm);

    /// With several players about, they are slow to take a place in a group.
    void Tick(bool isPlayerAlone);

private:
    struct Wanderer {
        std::int64_t heroId = 0;
        std::vector<Vector3f> waypoints;
        std::size_t nextWaypoint = 0;
        DateTime walksAt;
        /// Where it waits with a group, or 0.
        Id<WorldObjectInstanceBlueprint> lobby;
        DateTime confirmsAt;
    };

    void Add(std::string_view name, const ConfigBlueprint& row);
    void Wander(Wanderer& wanderer);
    void Chat();
    void Recruit(const GroupFight& group, double patienceSeconds);
    void StayInGroup(Wanderer& wanderer);
    bool HasPlayer(const GroupFight& group) const;

    Realm& realm;
    Controls controls{realm};
    /// Apart from the realm's, so that company changes nobody's luck.
    SeededRandom random{1};
    std::vector<Wanderer> wanderers;
    DateTime chatsAt;
    std::size_t nextLine = 0;
    /// Since when each lobby has been waiting for its next member.
    std::map<std::int64_t, DateTime> waitingSince;
};

} // namespace tolvaris::sandbox
