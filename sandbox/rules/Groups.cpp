/*
 * Keeps a lobby for each encounter instance that is asked for and pushes its state when its
 * members change. Heroes join, repeat the join to stay, and leave; StartGroupFight hands the
 * present members to FightAsGroup, stores the outcome under the group's sequence number, empties
 * the lobby and raises the number. That number tells one fight of a lobby from the next.
 */
#include "sandbox/rules/Groups.h"

#include "protocol/CombatConversions.h"
#include "sandbox/rules/Fights.h"
#include "sandbox/rules/Rewards.h"
#include "sandbox/rules/WorldObjects.h"

namespace tolvaris::sandbox {
namespace {

constexpr int outcomesKept = 8;

// Creates the lobby on first use. The instance is looked up first, because operator[] would make
// an entry for whatever id it is given.
Lobby& LobbyAt(Realm& realm, Id<WorldObjectInstanceBlueprint> instanceId) {
    realm.Get(instanceId);
    Lobby& lobby = realm.lobbies[instanceId];
    lobby.group.instanceId = instanceId;
    return lobby;
}

// Sends the group as it stands now, so callers change it first. `fighters` names those who fought,
// since by then the group itself is empty.
GroupFightDto Announce(Realm& realm, const GroupFight& group, GroupFightUpdateType type,
                       Nullable<GroupFightDto> fighters = {}) {
    realm.pushed.Raise({GroupFightUpdatedDto{ToDto(group), type, std::move(fighters)}});
    return ToDto(group);
}

} // namespace

GroupFightDto JoinGroup(Realm& realm, const HeroRecord& hero, Id<WorldObjectInstanceBlueprint> instanceId) {
    const auto encounter = EncounterAt(realm, hero, instanceId);
    GroupFight& group = LobbyAt(realm, instanceId).group;
    Require(encounter->groupSize >= 2, "That is fought alone.");
    // A member may repeat the join in a full lobby: with a group size of 3 and three heroes
    // inside, each of them passes and a fourth is refused.
    Require(group.ContainsHero(hero.id) || std::ssize(group.heroes) < encounter->groupSize, "The group is full.");
    Require(AmountOf(realm, hero, CurrencyBlueprint::Energy) >= encounter->energyCost, "Not enough energy.");
    group.AddHero(hero.id, realm.Now());
    group.UpdateHero(hero.id, realm.Now());
    return Announce(realm, group, GroupFightUpdateType::Join);
}

GroupFightDto LeaveGroup(Realm& realm, const HeroRecord& hero, Id<WorldObjectInstanceBlueprint> instanceId) {
    GroupFight& group = LobbyAt(realm, instanceId).group;
    if (!group.ContainsHero(hero.id))
        return ToDto(group);
    group.RemoveHero(hero.id);
    return Announce(realm, group, GroupFightUpdateType::Leave);
}

GroupFightOutcomeDto StartGroupFight(Realm& realm, const HeroRecord& starter, const GroupFightDto& seen) {
    Lobby& lobby = LobbyAt(realm, seen.instanceId);
    GroupFight& group = lobby.group;
    Require(seen.heroes.has_value(), "The group names no heroes.");
    // If two members start fight 4 at once, the first call raises the number to 5 and the second
    // is refused here.
    Require(seen.sequenceId == group.sequenceId, "That fight has already started.");
    Require(group.ContainsHero(starter.id), "You are not in the group.");
    Require(AmountOf(realm, starter, CurrencyBlueprint::Health) > 0, "You have no health left.");

    const GroupFightOutcomeDto outcome = FightAsGroup(realm, group);
    lobby.outcomes[group.sequenceId] = outcome;
    // Storing outcome 12 drops outcome 4 and leaves 5 to 12. One erase is enough, as the number
    // rises by one per fight.
    lobby.outcomes.erase(group.sequenceId - outcomesKept);
    // The starter compares the announced group with the one it sent, timestamps included, and a member may have
    // confirmed in between.
    const GroupFightDto fighters =
        *seen.heroes == group.heroes && seen.timestamps && seen.timestamps->size() == group.heroes.size()
            ? seen
            : ToDto(group);
    // Has to follow FightAsGroup and the choice of `fighters`, which both read the members.
    group.ClearAll();
    ++group.sequenceId;
    Announce(realm, group, GroupFightUpdateType::Fight, fighters);
    return outcome;
}

GroupFightOutcomeDto GetFightOutcome(const Realm& realm, Id<WorldObjectInstanceBlueprint> instanceId, int sequenceId) {
    // Uses find, not LobbyAt, so that asking about a fight creates no lobby.
    const auto lobby = realm.lobbies.find(instanceId);
    Require(lobby != realm.lobbies.end() && lobby->second.outcomes.contains(sequenceId), "There was no such fight.",
            Refusal::notFound);
    return lobby->second.outcomes.at(sequenceId);
}

// Announces once per lobby, however many members it removes. The lobby stays, and with it its
// stored outcomes.
void ClearInactiveMembers(Realm& realm) {
    for (auto& [instanceId, lobby] : realm.lobbies)
        if (lobby.group.ClearInactiveHeroes(realm.Now()) > 0)
            Announce(realm, lobby.group, GroupFightUpdateType::Leave);
}

} // namespace tolvaris::sandbox
