#pragma once

#include "sandbox/Realm.h"

// The lobbies of group encounters. Every change of one is pushed to all players.

namespace tolvaris::sandbox {

/// For a member, confirms that it is still there.
GroupFightDto JoinGroup(Realm& realm, const HeroRecord& hero, Id<WorldObjectInstanceBlueprint> instanceId);
/// Succeeds for a hero that is no member too: clients leave a lobby whose fight has just emptied it.
GroupFightDto LeaveGroup(Realm& realm, const HeroRecord& hero, Id<WorldObjectInstanceBlueprint> instanceId);

/// `seen` is the lobby as the starter knows it. Those who are in the lobby now fight, however few.
GroupFightOutcomeDto StartGroupFight(Realm& realm, const HeroRecord& starter, const GroupFightDto& seen);
GroupFightOutcomeDto GetFightOutcome(const Realm& realm, Id<WorldObjectInstanceBlueprint> instanceId, int sequenceId);

/// Removes the members who have stopped confirming.
void ClearInactiveMembers(Realm& realm);

} // namespace tolvaris::sandbox
