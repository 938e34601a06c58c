/*
 * Declares the manager through which fights are started, with two shared private steps: Prepare
 * serves all of them, and Play adds running the fight to its end. The return type tells how far a
 * method goes: a presenter stands for a fight made ready but not yet played, an engine for one
 * that has been played.
 */
#pragma once

#include "game/fight/ICombatManager.h"
#include "game/fight/ICombatRunner.h"
#include "game/state/Forward.h"

namespace tolvaris {

class ISceneNavigation;

/// Turns what a caller and the client state know into a fight's setup, and has the Combat scene prepare it.
class CombatManager final : public ICombatManager {
public:
    CombatManager(ISceneNavigation& sceneNavigation, Ref<ICombatRunner> combatRunner,
                  const IBlueprintProvider& blueprintProvider, ClientState& clientState);

    // The arguments come by value because a coroutine can outlive the full expression that called
    // it: a reference to a caller's temporary could dangle after the first suspension.
    Task<Ref<CombatPresenter>> FightEncounter(std::vector<CombatEncounter> encounters, std::int64_t combatSeed,
                                              int healthCurrencyAtStart) override;
    Task<CombatEngine> FightPlayer(HeroPublicProfile profile, Stats stats, std::int64_t seed) override;
    Task<Ref<CombatPresenter>> GroupFightEncounter(CombatSetup::EncounterIds encounterIds,
                                                   CombatSetup::InstanceIds instanceIds, int level,
                                                   std::int64_t combatSeed, std::int64_t instanceSeed,
                                                   std::string environment,
                                                   std::vector<CombatHeroUnitSetup> heroes) override;
    Task<CombatEngine> WatchPlayerFight(std::vector<ArenaFighter> team1, std::vector<ArenaFighter> team2,
                                        std::int64_t seed) override;

private:
    Task<Ref<CombatPresenter>> Prepare(CombatSetup setup);
    Task<CombatEngine> Play(CombatSetup setup);
    CombatUnitConfig UnhurtHero(const HeroPublicProfile& profile, const Stats& stats, CombatTeam team,
                                const CombatSetup::SkillIds& skills) const;

    // Held by plain reference, like the blueprint provider and the client state: all three must
    // outlive the manager and any of its fights still being prepared or played.
    ISceneNavigation& sceneNavigation;
    Ref<ICombatRunner> combatRunner;
    const IBlueprintProvider& blueprintProvider;
    ClientState& clientState;
};

} // namespace tolvaris
