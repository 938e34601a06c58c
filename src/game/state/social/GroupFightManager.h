/*
 * Each lobby is a reactive property keyed by its world object, and callers watch the property
 * itself while answers and pushes replace its value.
 */
#pragma once

#include "game/state/Forward.h"
#include "game/state/social/IGroupFightManager.h"

#include <unordered_map>

namespace tolvaris {

struct GroupFightUpdatedDto;

/// Mirrors the server's lobbies from its pushes and from the answers to the local hero's own requests.
class GroupFightManager final : public IGroupFightManager {
public:
    GroupFightManager(IGameClient& client, const IBlueprintProvider& blueprintProvider, const IServerTime& serverTime,
                      std::int64_t localHeroId);

    const ReactiveProperty<GroupFight>& Get(Id<WorldObjectInstanceBlueprint> instanceId) override;
    Task<bool> JoinGroup(Id<WorldObjectInstanceBlueprint> instanceId) override;
    Task<bool> LeaveGroup(Id<WorldObjectInstanceBlueprint> instanceId) override;

private:
    ReactiveProperty<GroupFight>& Lobby(Id<WorldObjectInstanceBlueprint> instanceId);
    // Judges the encounter and the lobby at one and the same server time. Not const, because
    // `Lobby` may insert an empty entry.
    bool MayJoin(Id<WorldObjectInstanceBlueprint> instanceId);
    void OnGroupUpdated(const GroupFightUpdatedDto& update);

    IGameClient& client;
    const IBlueprintProvider& blueprintProvider;
    const IServerTime& serverTime;
    std::int64_t localHeroId;
    std::unordered_map<Id<WorldObjectInstanceBlueprint>, ReactiveProperty<GroupFight>> groups;
    // Declared last, so it is destroyed before `groups`, which its handler writes to.
    Subscription pushSubscription;
};

} // namespace tolvaris
