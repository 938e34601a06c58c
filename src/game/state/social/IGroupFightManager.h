#pragma once

#include "combat/GroupFight.h"
#include "core/ReactiveProperty.h"

namespace tolvaris {

/// The lobbies in which heroes gather for group encounters.
class IGroupFightManager {
public:
    virtual ~IGroupFightManager() = default;

    /// The same property for the whole session; an unknown lobby is empty.
    virtual const ReactiveProperty<GroupFight>& Get(Id<WorldObjectInstanceBlueprint> instanceId) = 0;
    /// Whether the server accepted. It is not asked when the lobby is full of others or the object is no encounter.
    virtual Task<bool> JoinGroup(Id<WorldObjectInstanceBlueprint> instanceId) = 0;
    /// Whether the server accepted. It is not asked when the hero is not in the lobby.
    virtual Task<bool> LeaveGroup(Id<WorldObjectInstanceBlueprint> instanceId) = 0;

    /// A push changed a lobby that held or holds the local hero.
    Event<const GroupFight&> localHeroGroupChanged;
    /// Carries the group that fights, and comes before the lobby's own change.
    Event<const GroupFight&> groupFightStarted;
};

} // namespace tolvaris
