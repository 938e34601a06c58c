#pragma once

#include "combat/CombatEngine.h"
#include "core/Task.h"

namespace tolvaris {

class CombatPresenter;

/// A hero who fights with ready-made stats, as in the arena.
struct ArenaFighter {
    HeroPublicProfile profile;
    Stats stats;
};

/// Starts every fight. Each operation shows the Combat scene and leaves it shown: the caller goes on from there.
class ICombatManager {
public:
    virtual ~ICombatManager() = default;

    /// The local hero against mobs, in the scene of the first instance's area. Each instance's own seed and level
    /// make its mobs; the server's combat seed drives the fight. The caller awaits the presenter's
    /// `PerformCombatSequence` and then disposes it.
    virtual Task<Ref<CombatPresenter>> FightEncounter(std::vector<CombatEncounter> encounters, std::int64_t combatSeed,
                                                      int healthCurrencyAtStart) = 0;
    /// Plays a duel of the local hero against another, both at full health. Like every playback here, it fails with
    /// `OperationCanceledError` when the next fight takes the stage before its end.
    virtual Task<CombatEngine> FightPlayer(HeroPublicProfile profile, Stats stats, std::int64_t seed) = 0;
    /// A group against mobs. The caller plays and disposes the presenter.
    virtual Task<Ref<CombatPresenter>> GroupFightEncounter(CombatSetup::EncounterIds encounterIds,
                                                           CombatSetup::InstanceIds instanceIds, int level,
                                                           std::int64_t combatSeed, std::int64_t instanceSeed,
                                                           std::string environment,
                                                           std::vector<CombatHeroUnitSetup> heroes) = 0;
    /// Plays a fight of two teams of heroes.
    virtual Task<CombatEngine> WatchPlayerFight(std::vector<ArenaFighter> team1, std::vector<ArenaFighter> team2,
                                                std::int64_t seed) = 0;
};

} // namespace tolvaris
