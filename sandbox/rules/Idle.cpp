/*
 * Turns time spent standing in an area into simulated fights with loot and quest progress.
 * ConsumeIdle measures the time that has passed and QuickIdle sells a fixed number of hours; both
 * hand seconds to PlayIdle, which fights what the hero's area offers and grants the sum at once.
 * Only ConsumeIdle moves idlePaidUntil, so bought time does not use up time that is still unpaid.
 */
#include "sandbox/rules/Idle.h"

#include "domain/idle/IdleEvaluator.h"
#include "protocol/Conversions.h"
#include "sandbox/Lists.h"
#include "sandbox/rules/Movement.h"
#include "sandbox/rules/Quests.h"
#include "sandbox/rules/Rewards.h"

namespace tolvaris::sandbox {
namespace {

/// More than this would only lengthen the report's list of what did not fit.
constexpr int mostItemsInAReport = 40;

int Setting(const Realm& realm, std::string_view key, int fallback) {
    return realm.data.GetConfig(key)->GetValue(0, fallback);
}

// Lists an encounter once for each suitable instance in the area. Instances above the hero's level
// are left out, and the content type is tested before the content's id is read as an enemy
// encounter.
std::vector<PossibleEncounter> IdleEncounters(const Realm& realm, const HeroRecord& hero) {
    std::vector<PossibleEncounter> encounters;
    for (const auto& instance : realm.data.GetWorldObjectsInArea(AreaOf(realm, hero))) {
        const auto kind = realm.data.Get(instance->blueprintId);
        if (kind->contentType == WorldObjectContentType::EnemyEncounter && instance->level <= hero.Level() &&
            realm.data.Get<EnemyEncounterBlueprint>(kind->contentBlueprintId)->idleCombat)
            encounters.push_back({kind->contentBlueprintId, instance->level, 1});
    }
    return encounters;
}

IdleOutcomeDto PlayIdle(Realm& realm, HeroRecord& hero, double seconds) {
    const double interval = Setting(realm, "idle.time_per_fight", 600);
    const auto events =
        IdleEvaluator(realm.rewards)
            .Evaluate(seconds, realm.random.Next(), interval, IdleEncounters(realm, hero), hero.Level());

    RewardCollection reward;
    std::vector<Victory> victories;
    std::vector<MobKillsDto> kills;
    for (const IdleEvent& event : events) {
        // The item limit holds for the whole period, not for each fight.
        reward.AddIntoThis(event.loot, mostItemsInAReport, realm.rewards);
        // Names only the encounter: no particular enemy in the world was beaten, and none is
        // logged as defeated.
        victories.push_back({.encounterId = event.encounterId});
        for (const auto mob : realm.Get(event.encounterId)->mobs) {
            const MobKillsDto* known = FindBy(kills, &MobKillsDto::mobId, mob);
            // Counts mobs across all fights: two of a kind in one fight and one in the next give
            // 3.
            Put(kills, &MobKillsDto::mobId, {mob, known ? known->count + 1 : 1});
        }
    }
    // The loot is granted before the quests are counted. For the remainder, an interval below 1 is
    // raised to 1, which keeps the divisor from being zero.
    return {.appliedReward = ToDto(Grant(realm, hero, reward)),
            .rewardCollection = ToDto(reward),
            .questProgress = ToDto(CountVictories(realm, hero, victories, realm.random)),
            .mobKills = kills,
            .remainderTimeInSeconds = std::fmod(seconds, std::max(interval, 1.0)),
            .timeIdleInSeconds = seconds,
            .idleUntil = realm.Now(),
            .areaId = AreaOf(realm, hero)};
}

} // namespace

IdleOutcomeDto ConsumeIdle(Realm& realm, HeroRecord& hero) {
    // While the hero is still walking, its path ends in the future; the difference is then
    // negative and is raised to 0 below.
    const DateTime since = std::max(hero.movement.back().end, hero.idlePaidUntil);
    const double away = std::max((realm.Now() - since).TotalSeconds(), 0.0);
    IdleOutcomeDto outcome = PlayIdle(realm, hero, std::min<double>(away, Setting(realm, "idle.max_duration", 28800)));
    // Reports the whole absence, although only the part up to the maximum was played.
    outcome.timeIdleInSeconds = away;
    // With an interval of 600, an absence of 1500 seconds leaves 300, so the hero counts as paid
    // until 300 seconds ago. Time beyond the maximum is lost, because the count runs back from
    // now.
    hero.idlePaidUntil = outcome.idleUntil.AddSeconds(-outcome.remainderTimeInSeconds);
    return outcome;
}

QuickIdleOutcomeDto QuickIdle(Realm& realm, HeroRecord& hero, Id<CurrencyBlueprint> currency) {
    const bool isFree = currency == CurrencyBlueprint::QuickIdle;
    Require(isFree || currency == CurrencyBlueprint::Gems, "Idle time cannot be bought with that.");
    // Checked before the charge, so that nobody pays for an area without fights.
    Require(!IdleEncounters(realm, hero).empty(), "There is nothing to fight here.");

    // The free way costs the currency's maximum, so a partly filled charge does not do.
    const int cost = isFree ? realm.Get(currency)->maxAmount : Setting(realm, ConfigBlueprint::Idle_QuickHcCost, 15);
    const int freeHours = Setting(realm, ConfigBlueprint::Idle_QuickHoursPerFree, 2);
    const int hours = isFree ? freeHours : Setting(realm, ConfigBlueprint::Idle_QuickHoursPerHc, freeHours);
    // Holds the balance right after the charge; whatever PlayIdle grants comes later.
    const WalletCurrencyState paid = ChangeCurrency(realm, hero, currency, -cost);
    return {PlayIdle(realm, hero, hours * 3600.0), ToDto(paid)};
}

} // namespace tolvaris::sandbox
