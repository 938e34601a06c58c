/*
 * Resolves whole fights in one call, for a lone hero or for a group, and turns beaten encounters
 * into loot and quest progress. Both paths charge energy through Enter, let CombatRunner play the
 * fight, write the remaining health back with TakeWounds and record wins with LogVictories. They
 * part at the payment: a lone hero's fight waits on its record as an UnclaimedFight until
 * ConsumeCombatOutcome hands it to PayOut, while a group's members go through PayOut before
 * FightAsGroup returns.
 */
#include "sandbox/rules/Fights.h"

#include "combat/CombatRunner.h"
#include "combat/GroupFightOutcome.h"
#include "protocol/CombatConversions.h"
#include "protocol/Conversions.h"
#include "sandbox/Lists.h"
#include "sandbox/rules/Quests.h"
#include "sandbox/rules/Rewards.h"
#include "sandbox/rules/WorldObjects.h"

namespace tolvaris::sandbox {
namespace {

constexpr std::size_t mostEncountersAtOnce = 16;
/// An outcome's id holds its hero's, which makes it unique without a counter that all saves share.
constexpr std::int64_t mostFightsOfAHero = 1'000'000'000;

/// Takes the energy that the fight costs.
CombatHeroUnitSetup Enter(const Realm& realm, HeroRecord& hero, int energyCost) {
    ChangeCurrency(realm, hero, CurrencyBlueprint::Energy, -energyCost);
    // A snapshot taken before the fight. FightEncounter still reports the health at the start from
    // it, after TakeWounds has changed the record.
    const HeroPublicProfile profile = hero.Profile();
    return {profile, AmountOf(realm, hero, CurrencyBlueprint::Health), profile.equippedItems, profile.activeSkills};
}

// The engine's figure is the health that is left, not a loss to subtract. A change to the hero's
// health between Enter and this call would be overwritten.
void TakeWounds(const Realm& realm, HeroRecord& hero, const CombatEngine& fight) {
    hero.Currency(CurrencyBlueprint::Health) = {CurrencyBlueprint::Health, fight.GetHeroHealthCurrency(hero.id),
                                                realm.Now()};
}

/// At once, not on the claim: until it is logged, an enemy could be beaten again.
void LogVictories(HeroRecord& hero, const UnclaimedFight& fight) {
    for (const Victory& victory : fight.victories)
        Put(hero.defeated, &DefeatedEncounterLogEntry::worldObjectId,
            {hero.id, fight.foughtAt, victory.encounterId, victory.instanceId});
}

// Rolls the loot from the seed stored with the fight, so waiting for the claim does not change the
// rolls. The hero's level, however, is read now, not when the fight took place.
CombatReward PayOut(const Realm& realm, HeroRecord& hero, const UnclaimedFight& fight) {
    // One generator runs through the victories in order and then through the quest count, so
    // reordering these steps changes what a given seed yields.
    SeededRandom random(fight.lootSeed);
    CombatReward paid{.outcome = fight.outcome};
    for (const Victory& victory : fight.victories) {
        paid.rewardCollection.AddIntoThis(
            realm.rewards.BuildReward(victory.encounterId, victory.level, hero.Level(), random),
            std::numeric_limits<int>::max(), realm.rewards);
        paid.killedInstances.push_back(victory.instanceId);
    }
    // Granted only after the loop: a level gained here cannot alter the loot of another victory in
    // the same fight.
    paid.appliedReward = Grant(realm, hero, paid.rewardCollection);
    paid.questProgress = CountVictories(realm, hero, fight.victories, random);
    // Read last, so that it includes whatever the grant and the quest count did to the wallet.
    paid.healthCurrency = hero.Currency(CurrencyBlueprint::Health);
    return paid;
}

} // namespace

// The checks on the request stand before Enter, the first step here that changes the hero. The
// realm's generator is drawn for the combat seed first and for the loot seed later.
FightEncounterResponseDto FightEncounter(Realm& realm, HeroRecord& hero,
                                         const std::vector<Id<WorldObjectInstanceBlueprint>>& instanceIds,
                                         const std::vector<std::int64_t>& group) {
    Require(group.empty(), "Groups fight through their lobby.");
    Require(!instanceIds.empty() && instanceIds.size() <= mostEncountersAtOnce, "There are no enemies, or too many.");
    Require(AmountOf(realm, hero, CurrencyBlueprint::Health) > 0, "You have no health left.");
    std::vector<CombatEncounter> enemies;
    BlueprintList<EnemyEncounterBlueprint> encounters;
    for (const auto id : instanceIds) {
        // Without this, one enemy listed twice would fill two places in the fight and could be
        // paid for twice. With at most 16 ids, counting each one against the whole list stays
        // cheap.
        Require(std::ranges::count(instanceIds, id) == 1, "An enemy is named twice.");
        // `encounters`, `enemies` and `instanceIds` share their indices, which the loop over
        // `killed` relies on.
        encounters.push_back(EncounterAt(realm, hero, id));
        Require(encounters.back()->groupSize < 2, "That takes a group.");
        enemies.push_back({realm.Get(id), encounters.back()});
    }

    const CombatHeroUnitSetup fighter = Enter(realm, hero, EnemyEncounterBlueprint::GetEnergyCost(encounters));
    const CombatSetup setup = CombatSetup::CreateFromEncounters(realm.data, enemies, {fighter}, realm.random.Next());
    const CombatEngine engine = CombatRunner::PerformFight(setup, realm.stats);
    TakeWounds(realm, hero, engine);

    const CombatState& end = engine.context->state;
    // Hero 7 with a fight count of 4 gets the id 7'000'000'005. The count has to stay below
    // mostFightsOfAHero, or the division in ConsumeCombatOutcome would lead to another hero.
    UnclaimedFight fight{hero.id * mostFightsOfAHero + ++hero.fightCount,
                         CombatRunner::ToOutcome(end.winner, CombatTeam::TeamOne), realm.random.Next(), realm.Now()};
    const std::vector<bool> killed = CombatRunner::GetEncounterKilled(engine, instanceIds);
    // Enemies count one by one, whatever the outcome of the fight: if the first and third of three
    // are killed, those two are logged and paid for even in a defeat.
    for (std::size_t i = 0; i < enemies.size(); ++i)
        if (killed[i])
            fight.victories.push_back({instanceIds[i], encounters[i]->id, enemies[i].instance->level});
    LogVictories(hero, fight);
    hero.unclaimedFights.push_back(fight);

    return {.combatSeed = setup.seed,
            .environment = setup.environment,
            .outcomeId = fight.id,
            .turnHash = end.turnHash,
            .healthAtStart = fighter.healthCurrency,
            .energyCurrency = ToDto(hero.Currency(CurrencyBlueprint::Energy)),
            .healthCurrency = ToDto(hero.Currency(CurrencyBlueprint::Health)),
            .timestamp = fight.foughtAt};
}

std::vector<std::int64_t> GetDeferredCombatOutcomes(const Realm&, const HeroRecord& hero) {
    std::vector<std::int64_t> ids;
    for (const UnclaimedFight& fight : hero.unclaimedFights)
        ids.push_back(fight.id);
    return ids;
}

CombatRewardDto ConsumeCombatOutcome(Realm& realm, std::int64_t userId, std::int64_t outcomeId) {
    // The id alone leads to the hero: 7'000'000'005 divided by 1'000'000'000 is 7. The caller's
    // right to that hero is checked on the next line, before anything is paid.
    HeroRecord& hero = realm.Edit(outcomeId / mostFightsOfAHero);
    Require(hero.userId == userId, "That is not your fight.", Refusal::notYours);
    const auto fight = std::ranges::find(hero.unclaimedFights, outcomeId, &UnclaimedFight::id);
    Require(fight != hero.unclaimedFights.end(), "No such fight waits to be claimed.", Refusal::notFound);
    const CombatReward paid = PayOut(realm, hero, *fight);
    // Erased only after the payout, because `fight` points into this list; PayOut must therefore
    // not add to it or remove from it. A second claim of the same id then finds nothing.
    hero.unclaimedFights.erase(fight);
    return ToDto(paid);
}

GroupFightOutcomeDto FightAsGroup(Realm& realm, const GroupFight& group) {
    const auto instance = realm.Get(group.instanceId);
    const auto encounter =
        realm.Get<EnemyEncounterBlueprint>(ContentOf(realm, instance->id, WorldObjectContentType::EnemyEncounter));
    GroupFightOutcome result{.instanceId = instance->id,
                             .encounterId = encounter->id,
                             .heroes = group.heroes,
                             .encounterLevel = instance->level,
                             .encounterSeed = instance->seed,
                             .combatSeed = realm.random.Next(),
                             .lootSeed = realm.random.Next(),
                             .createdAt = realm.Now()};
    // Each member pays the full energy cost; it is not split. The setups follow the order of
    // group.heroes.
    for (const std::int64_t heroId : group.heroes)
        result.heroUnitSetups.push_back(Enter(realm, realm.Edit(heroId), encounter->energyCost));

    const CombatSetup setup =
        CombatSetup::CreateFromEncounter(realm.data, *instance, *encounter, result.heroUnitSetups, result.combatSeed);
    const CombatEngine engine = CombatRunner::PerformFight(setup, realm.stats);
    result.environment = setup.environment;
    result.turnHash = engine.context->state.turnHash;
    result.outcome = CombatRunner::ToOutcome(engine.context->state.winner, CombatTeam::TeamOne);

    // Carries no id, since it is paid out below and never stored among the hero's unclaimed
    // fights.
    UnclaimedFight share{.outcome = result.outcome, .foughtAt = result.createdAt};
    // Unlike a lone hero's fight, only a win counts here. After any other outcome the victories
    // stay empty, and PayOut still reports the outcome and the health.
    if (result.outcome == CombatOutcome::Win)
        share.victories = {{instance->id, encounter->id, instance->level}};
    // Gives each member a loot seed of its own, drawn in the order of group.heroes. Members roll
    // separately, yet all their rolls follow from the one lootSeed in the result.
    SeededRandom lootSeeds(result.lootSeed);
    for (const std::int64_t heroId : group.heroes) {
        HeroRecord& hero = realm.Edit(heroId);
        TakeWounds(realm, hero, engine);
        LogVictories(hero, share);
        share.lootSeed = lootSeeds.Next();
        result.rewards.push_back(PayOut(realm, hero, share));
        result.updatedEnergy.push_back(hero.Currency(CurrencyBlueprint::Energy));
    }
    return ToDto(result);
}

} // namespace tolvaris::sandbox
