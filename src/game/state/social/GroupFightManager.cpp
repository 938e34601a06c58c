/*
 * Keeps one reactive lobby per world object, which `Lobby` creates on first use. `JoinGroup` and
 * `LeaveGroup` check that local copy before they send a request, and store the group from a
 * successful answer. Pushes reach `OnGroupUpdated`, which stores the new group too and is the only
 * place here that raises the two events.
 */
#include "game/state/social/GroupFightManager.h"

#include "client/IGameClient.h"
#include "core/Log.h"
#include "domain/Blueprints.h"
#include "game/state/time/IServerTime.h"
#include "protocol/CombatConversions.h"

namespace tolvaris {

GroupFightManager::GroupFightManager(IGameClient& client, const IBlueprintProvider& blueprintProvider,
                                     const IServerTime& serverTime, std::int64_t localHeroId)
    : client(client), blueprintProvider(blueprintProvider), serverTime(serverTime), localHeroId(localHeroId),
      pushSubscription(client.GroupFight().groupUpdated.Subscribe(this, &GroupFightManager::OnGroupUpdated)) {}

const ReactiveProperty<GroupFight>& GroupFightManager::Get(Id<WorldObjectInstanceBlueprint> instanceId) {
    return Lobby(instanceId);
}

// An existing lobby is left as it is, since `try_emplace` does nothing for a key that is present.
ReactiveProperty<GroupFight>& GroupFightManager::Lobby(Id<WorldObjectInstanceBlueprint> instanceId) {
    return groups.try_emplace(instanceId, GroupFight{.instanceId = instanceId}).first->second;
}

Task<bool> GroupFightManager::JoinGroup(Id<WorldObjectInstanceBlueprint> instanceId) {
    if (!MayJoin(instanceId))
        co_return false;
    const auto response = co_await client.GroupFight().JoinGroup(instanceId, localHeroId);
    if (response.IsSuccessful())
        Lobby(instanceId).Set(ToDomain(*response.result));
    co_return response.IsSuccessful();
}

bool GroupFightManager::MayJoin(Id<WorldObjectInstanceBlueprint> instanceId) {
    const DateTime now = serverTime.UtcNow();
    BlueprintPtr<EnemyEncounterBlueprint> encounter;
    try {
        encounter = blueprintProvider.TryGetFromInstance<EnemyEncounterBlueprint>(instanceId, 0, now);
    } catch (const ArgumentError&) {
        // The object is unknown, or between two of its spawns.
        return false;
    }
    const GroupFight& lobby = Lobby(instanceId).Value();
    // With a group size of 3, three active others keep the local hero out, but if it is one of the
    // three it may send the request again.
    return encounter &&
           (lobby.GetNumActiveHeroesInGroup(now) < encounter->groupSize || lobby.ContainsHero(localHeroId));
}

Task<bool> GroupFightManager::LeaveGroup(Id<WorldObjectInstanceBlueprint> instanceId) {
    if (!Lobby(instanceId).Value().ContainsHero(localHeroId))
        co_return false;
    const auto response = co_await client.GroupFight().LeaveGroup(instanceId, localHeroId);
    if (response.IsSuccessful())
        Lobby(instanceId).Set(ToDomain(*response.result));
    co_return response.IsSuccessful();
}

void GroupFightManager::OnGroupUpdated(const GroupFightUpdatedDto& update) {
    if (update.updateType == GroupFightUpdateType::Fight) {
        // Either way the handler goes on to the lobby below, so a missing fight group does not
        // cost the lobby its update.
        if (update.fightGroup)
            groupFightStarted.Raise(ToDomain(*update.fightGroup));
        else
            Log::Error("A group fight started without its group");
    }
    if (!update.group) {
        Log::Error("A lobby update came without its lobby");
        return;
    }

    const GroupFight group = ToDomain(*update.group);
    ReactiveProperty<GroupFight>& lobby = Lobby(group.instanceId);
    // Both the old and the new group count, and the old one must be read before `Set` replaces it:
    // when the hero has just left, only the old one contains it.
    const bool concernsLocalHero = lobby.Value().ContainsHero(localHeroId) || group.ContainsHero(localHeroId);
    lobby.Set(group);
    if (concernsLocalHero)
        localHeroGroupChanged.Raise(group);
}

} // namespace tolvaris
