#pragma once

#include "game/world/IInteractable.h"
#include "game/world/encounters/FightServices.h"

namespace tolvaris {

struct GroupFight;
struct Status;

/// A group encounter where it stands in the world.
struct GroupEncounter {
    BlueprintPtr<WorldObjectInstanceBlueprint> worldObject;
    BlueprintPtr<EnemyEncounterBlueprint> encounterBlueprint;
    /// What the player clicked, if anything.
    Ref<IInteractable> sourceInteractible;
};

/// A group's fight from the server's announcement on: every member fetches it, replays it and takes its share.
class GroupFightFlow final : public RefCounted {
public:
    GroupFightFlow(const FightServices& services, const IServerTime& serverTime, GroupEncounter encounter);
    ~GroupFightFlow() override;

    /// Ends when the World is back, or the player has been told why there is no fight.
    Task<> PerformGroupFight(GroupFight fightGroup);

private:
    struct Share;

    Task<> ReportFailure(Status status);
    Task<> Replay(Share* share);
    void ApplyReward(const Share& share) const;
    void Review(const Share& share) const;

    FightServices services;
    const IServerTime& serverTime;
    GroupEncounter encounter;
};

} // namespace tolvaris
