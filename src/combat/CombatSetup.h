#pragma once

#include "combat/CombatHeroUnitSetup.h"
#include "combat/CombatUnitConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tolvaris {

/// An encounter and the world object at which it stands.
struct CombatEncounter {
    BlueprintPtr<WorldObjectInstanceBlueprint> instance;
    BlueprintPtr<EnemyEncounterBlueprint> encounter;
};

/// The whole input of a fight. The server builds the same setup from the same game data, so the order of the
/// units is binding: it fixes their ids, every per-unit loop and the turn hash.
///
/// Ids without a record do not fail in the factories: they give empty records.
struct CombatSetup {
    using SkillIds = std::vector<Id<CombatSkillBlueprint>>;
    using EncounterIds = std::vector<Id<EnemyEncounterBlueprint>>;
    using InstanceIds = std::vector<Id<WorldObjectInstanceBlueprint>>;

    static constexpr const char* defaultEnvironment = "Combat_Default";
    /// The health currency of an unhurt hero.
    static constexpr int fullHealthCurrency = 1000;

    std::string environment; ///< Name of the combat scene.
    std::int64_t seed = 0;   ///< The combat seed. Only its low 32 bits reach the random source.
    std::vector<CombatUnitConfig> units;
    BlueprintList<CombatBuffBlueprint> buffBlueprints;

    /// A hero in slot 0 with the given stats. It starts with at least 1 health.
    static CombatUnitConfig CreateHeroCombatUnit(const HeroPublicProfile& profile, int healthCurrencyAtStart,
                                                 const Stats& heroStats, const IBlueprintProvider& blueprintProvider,
                                                 CombatTeam team, const SkillIds& skills);
    /// A hero whose stats are calculated from its class, level and equipment.
    static CombatUnitConfig CreateHeroCombatUnit(const HeroPublicProfile& profile, int healthCurrencyAtStart,
                                                 const InventoryItemList& equippedItems, const SkillIds& skills,
                                                 const IBlueprintProvider& blueprintProvider, CombatTeam team);
    static CombatUnitConfig CreateHeroCombatUnit(const CombatHeroUnitSetup& heroUnitSetup,
                                                 const IBlueprintProvider& blueprintProvider, CombatTeam team);

    /// The heroes on `TeamOne`, in slots 0, 1, ...
    static std::vector<CombatUnitConfig> AddHeroes(const std::vector<CombatHeroUnitSetup>& heroUnits,
                                                   const IBlueprintProvider& blueprintProvider);

    /// The mobs of all encounters, in slots from `mobSlot` on. `instances` runs parallel to `encounters`.
    /// `viewSeed` only picks the mobs' looks; the fights pass their encounter's instance seed.
    static std::vector<CombatUnitConfig> CreateMobCombatUnits(const BlueprintList<EnemyEncounterBlueprint>& encounters,
                                                              const InstanceIds& instances, int level,
                                                              std::int64_t viewSeed,
                                                              const IBlueprintProvider& blueprintProvider,
                                                              CombatTeam team, int mobSlot);

    /// The heroes on `TeamOne`, then the mobs on `TeamTwo`.
    static std::vector<CombatUnitConfig> BuildUnits(const std::vector<CombatHeroUnitSetup>& heroUnits,
                                                    const EncounterIds& encounters, const InstanceIds& instances,
                                                    const IBlueprintProvider& blueprintProvider, int mobLevel,
                                                    std::int64_t viewSeed);
    static std::vector<CombatUnitConfig> BuildUnits(const HeroPublicProfile& heroProfile, int healthCurrencyAtStart,
                                                    const InventoryItemList& heroEquippedItems, const SkillIds& skills,
                                                    const EncounterIds& encounters, const InstanceIds& instances,
                                                    const IBlueprintProvider& blueprintProvider, int mobLevel,
                                                    std::int64_t viewSeed);

    /// Each encounter's mobs come at their instance's level; the scene is that of the first instance's area.
    /// Fails without encounters.
    static CombatSetup CreateFromEncounters(const IBlueprintProvider& blueprintProvider,
                                            const std::vector<CombatEncounter>& encounters,
                                            const std::vector<CombatHeroUnitSetup>& heroUnitSetups,
                                            std::int64_t combatSeed);
    static CombatSetup CreateFromEncounter(const IBlueprintProvider& blueprintProvider,
                                           const WorldObjectInstanceBlueprint& worldObject,
                                           const EnemyEncounterBlueprint& encounterBlueprint,
                                           const std::vector<CombatHeroUnitSetup>& heroUnitSetups,
                                           std::int64_t combatSeed);
    /// Puts every hero on `TeamOne`; the caller splits the sides.
    static CombatSetup CreateFromPVP(const IBlueprintProvider& blueprintProvider,
                                     const std::vector<CombatHeroUnitSetup>& heroUnitSetups, std::int64_t combatSeed);

    /// A setup of ready-made units, with every buff of the game data.
    static CombatSetup CreateFromUnits(const IBlueprintProvider& blueprintProvider, std::vector<CombatUnitConfig> units,
                                       std::string environment, std::int64_t combatSeed);
};

} // namespace tolvaris
