/*
 * Builds the setup for four kinds of fight, from the caller's arguments and, where the local hero
 * fights by himself, from the client state, then passes it to Prepare, which changes the scene and
 * has the runner make a presenter. The encounter fights stop there and hand the presenter back
 * unplayed, so playing and disposing of it is left to their callers. The fights between players go
 * on through Play, which runs the whole sequence, disposes of the presenter and returns the
 * engine.
 */
#include "game/fight/CombatManager.h"

#include "core/ScopeGuard.h"
#include "domain/items/EvaluatedItem.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/fight/CombatPresenter.h"
#include "game/state/ClientState.h"
#include "game/state/hero/ISkillsManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/ui/navigation/ISceneNavigation.h"

namespace tolvaris {
namespace {

constexpr const char* arenaEnvironment = "Combat_Village";

} // namespace

CombatManager::CombatManager(ISceneNavigation& sceneNavigation, Ref<ICombatRunner> combatRunner,
                             const IBlueprintProvider& blueprintProvider, ClientState& clientState)
    : sceneNavigation(sceneNavigation), combatRunner(std::move(combatRunner)), blueprintProvider(blueprintProvider),
      clientState(clientState) {}

// The local hero is the only hero here and starts with the health currency that the caller gives,
// whereas the fights between players start everyone at full.
Task<Ref<CombatPresenter>> CombatManager::FightEncounter(std::vector<CombatEncounter> encounters,
                                                         std::int64_t combatSeed, int healthCurrencyAtStart) {
    CombatHeroUnitSetup hero;
    hero.profile = clientState.GetLocalPublicProfile();
    hero.healthCurrency = healthCurrencyAtStart;
    for (const EvaluatedItemPtr& equipped : clientState.inventoryState->GetEquippedItems())
        hero.equippedItems.push_back(equipped->item);
    hero.skills = clientState.skillsManager->ActiveSkillIds();
    co_return co_await Prepare(CombatSetup::CreateFromEncounters(blueprintProvider, encounters, {hero}, combatSeed));
}

// The local hero is team one, with his current stats and active skills; the opponent is team two,
// with the stats passed in and the skills that his own profile lists.
Task<CombatEngine> CombatManager::FightPlayer(HeroPublicProfile profile, Stats stats, std::int64_t seed) {
    std::vector<CombatUnitConfig> units{UnhurtHero(clientState.GetLocalPublicProfile(),
                                                   clientState.CurrentStats().Value(), CombatTeam::TeamOne,
                                                   clientState.skillsManager->ActiveSkillIds()),
                                        UnhurtHero(profile, stats, CombatTeam::TeamTwo, profile.activeSkills)};
    co_return co_await Play(
        CombatSetup::CreateFromUnits(blueprintProvider, std::move(units), CombatSetup::defaultEnvironment, seed));
}

Task<Ref<CombatPresenter>> CombatManager::GroupFightEncounter(CombatSetup::EncounterIds encounterIds,
                                                              CombatSetup::InstanceIds instanceIds, int level,
                                                              std::int64_t combatSeed, std::int64_t instanceSeed,
                                                              std::string environment,
                                                              std::vector<CombatHeroUnitSetup> heroes) {
    // The seeds do separate jobs: `instanceSeed` goes into building the units, `combatSeed` into
    // the setup made from them. Both are plain 64-bit integers, so the compiler does not notice if
    // they are swapped.
    auto units = CombatSetup::BuildUnits(heroes, encounterIds, instanceIds, blueprintProvider, level, instanceSeed);
    co_return co_await Prepare(
        CombatSetup::CreateFromUnits(blueprintProvider, std::move(units), std::move(environment), combatSeed));
}

Task<CombatEngine> CombatManager::WatchPlayerFight(std::vector<ArenaFighter> team1, std::vector<ArenaFighter> team2,
                                                   std::int64_t seed) {
    std::vector<CombatUnitConfig> units;
    const auto addTeam = [&](const std::vector<ArenaFighter>& fighters, CombatTeam team) {
        int slot = 0;
        for (const ArenaFighter& fighter : fighters) {
            units.push_back(UnhurtHero(fighter.profile, fighter.stats, team, fighter.profile.activeSkills));
            // Slots count from 0 afresh for each team, in list order: teams of three and two get
            // 0, 1, 2 and 0, 1.
            units.back().slot = slot++;
        }
    };
    addTeam(team1, CombatTeam::TeamOne);
    addTeam(team2, CombatTeam::TeamTwo);
    co_return co_await Play(CombatSetup::CreateFromUnits(blueprintProvider, std::move(units), arenaEnvironment, seed));
}

// Not a coroutine itself: the scene change is asked for as soon as this is called, before the
// runner starts preparing, and the runner's task is passed on as it is.
Task<Ref<CombatPresenter>> CombatManager::Prepare(CombatSetup setup) {
    sceneNavigation.GoToScene(SceneName::Combat);
    return combatRunner->PrepareCombat(std::move(setup));
}

Task<CombatEngine> CombatManager::Play(CombatSetup setup) {
    const Ref<CombatPresenter> presenter = co_await Prepare(std::move(setup));
    // Disposes on every way out, also when the sequence throws because the next fight has taken
    // the stage. Being declared after `presenter`, the guard runs while that reference is still
    // held.
    const ScopeGuard dispose([&] { presenter->Dispose(); });
    co_return co_await presenter->PerformCombatSequence();
}

CombatUnitConfig CombatManager::UnhurtHero(const HeroPublicProfile& profile, const Stats& stats, CombatTeam team,
                                           const CombatSetup::SkillIds& skills) const {
    return CombatSetup::CreateHeroCombatUnit(profile, CombatSetup::fullHealthCurrency, stats, blueprintProvider, team,
                                             skills);
}

} // namespace tolvaris
