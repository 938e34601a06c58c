/*
 * Answers what stands at a world object right now and lets heroes fight or gather there. Both
 * EncounterAt and ConsumeGather go through ContentOf, which resolves dynamic spawns by the current
 * time, and then check the hero's own log for when the object was last used. Availability is
 * therefore separate for each hero, while the content of a spawn depends on the object and the
 * time.
 */
#include "sandbox/rules/WorldObjects.h"

#include "domain/provider/DynamicSpawnEvaluator.h"
#include "protocol/Conversions.h"
#include "sandbox/Lists.h"
#include "sandbox/rules/Quests.h"
#include "sandbox/rules/Rewards.h"

namespace tolvaris::sandbox {
namespace {

/// A client's idea of the server's time is never exact, so what respawns is back a little early here.
constexpr double clockToleranceSeconds = 1;

// Empty for an object with fixed content, which callers take to mean that the instance's own
// blueprint applies.
std::optional<DynamicSpawnEvaluator> SpawnOf(const Realm& realm, const WorldObjectInstanceBlueprint& instance) {
    const auto kind = realm.Get(instance.blueprintId);
    if (kind->contentType != WorldObjectContentType::Dynamic)
        return std::nullopt;
    return DynamicSpawnEvaluator(instance, realm.Get<DynamicSpawnBlueprint>(kind->contentBlueprintId));
}

} // namespace

std::int64_t ContentOf(const Realm& realm, Id<WorldObjectInstanceBlueprint> instanceId,
                       WorldObjectContentType expected) {
    const auto instance = realm.Get(instanceId);
    const auto spawn = SpawnOf(realm, *instance);
    // Read once, so that the activity check and the choice of content refer to the same moment.
    const DateTime now = realm.Now();
    Require(!spawn || spawn->IsActive(now), "It is gone.");
    const auto kind = realm.Get(spawn ? spawn->GetContent(now, 0) : instance->blueprintId);
    // What a spawn shows can change over time, so a client may ask for a kind of content that has
    // since been replaced.
    Require(kind->contentType == expected, "Something else stands there.");
    return kind->contentBlueprintId;
}

BlueprintPtr<EnemyEncounterBlueprint> EncounterAt(const Realm& realm, const HeroRecord& hero,
                                                  Id<WorldObjectInstanceBlueprint> instanceId) {
    if (const auto* last = FindBy(hero.defeated, &DefeatedEncounterLogEntry::worldObjectId, instanceId)) {
        // With a respawn time of 60 s, an encounter beaten 59 s ago can be fought again. Without
        // an entry in the log there is no wait.
        const double waited = (realm.Now() - last->timestamp).TotalSeconds() + clockToleranceSeconds;
        Require(waited >= realm.data.Get(last->encounterId)->respawnTimeInSeconds, "It has not come back yet.");
    }
    return realm.Get<EnemyEncounterBlueprint>(ContentOf(realm, instanceId, WorldObjectContentType::EnemyEncounter));
}

ConsumeGatherOutcomeDto ConsumeGather(Realm& realm, HeroRecord& hero, Id<WorldObjectInstanceBlueprint> instanceId,
                                      Id<GatherBlueprint> gatherId) {
    Require(gatherId == ContentOf(realm, instanceId, WorldObjectContentType::Gather), "Something else stands there.");
    const auto instance = realm.Get(instanceId);
    const auto gather = realm.Get(gatherId);
    const auto spawn = SpawnOf(realm, *instance);
    const DateTime now = realm.Now();
    // The cycle ties the entry to one appearance of a dynamic spawn; objects with fixed content
    // use 0 throughout.
    const ConsumedGatherLogEntry entry{hero.id, now, gatherId, instanceId, spawn ? spawn->GetCycle(now) : 0};
    const auto* last = FindBy(hero.gathered, &ConsumedGatherLogEntry::worldObjectId, instanceId);
    Require(ConsumedGatherBlueprintExtensions::IsAvailable(last, *gather, entry.cycleId,
                                                           now.AddSeconds(clockToleranceSeconds)),
            "There is nothing left to gather.");

    // Comes before the log entry and the reward, because it refuses a hero who lacks the energy,
    // and the object must then stay unused for him.
    ChangeCurrency(realm, hero, CurrencyBlueprint::Energy, -gather->energyCost);
    Put(hero.gathered, &ConsumedGatherLogEntry::worldObjectId, entry);
    const RewardCollection reward = realm.rewards.BuildGatherReward(gatherId, instance->level, realm.random);
    // Braces evaluate from left to right, so the energy is read after Grant and includes any that
    // the reward gave.
    return {ToDto(entry), ToDto(Grant(realm, hero, reward)), ToDto(reward), ToDto(CountGathering(realm, hero, *gather)),
            ToDto(hero.Currency(CurrencyBlueprint::Energy))};
}

std::vector<DefeatedEncounterLogEntryDto> GetDefeatedEncounterLogs(const Realm&, const HeroRecord& hero, DateTime from,
                                                                   DateTime to) {
    auto entries = ToDto(hero.defeated);
    // Both ends are inclusive: an entry stamped exactly at from or to is kept.
    std::erase_if(entries, [&](const auto& entry) { return entry.timestamp < from || entry.timestamp > to; });
    return entries;
}

std::vector<ConsumedGatherLogEntryDto> GetConsumedGatherLogs(const Realm&, const HeroRecord& hero) {
    return ToDto(hero.gathered);
}

} // namespace tolvaris::sandbox
