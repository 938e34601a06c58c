/*
 * Keeps the list of game-data categories in one macro, so that code needed for each category is
 * generated instead of repeated by hand. A user defines a macro taking a record type and a member
 * name, passes it to the list and undefines it again. The expansion here declares the record
 * types; elsewhere the same list yields the category enumerators, their traits, the visiting
 * function and the lists of `BlueprintCollection`. The order of the rows therefore sets both the
 * enumerator numbers and the order of visits. The pointer and list aliases work with the bare
 * declarations, which keeps headers that only refer to records light.
 */
#pragma once

#include "domain/Id.h"

#include <memory>
#include <vector>

/// The one list of game-data categories, in collection order: X(record type, member of `BlueprintCollection`).
/// The member names, odd plurals included, are part of the wire format.
#define TOLVARIS_BLUEPRINT_CATEGORIES(X)                                                                               \
    X(BaseStatsBlueprint, baseStats)                                                                                   \
    X(ItemModifierBlueprint, itemModifiers)                                                                            \
    X(ItemBlueprint, items)                                                                                            \
    X(EnemyEncounterBlueprint, enemyEncounters)                                                                        \
    X(ConstraintBlueprint, constraints)                                                                                \
    X(CurrencyBlueprint, currencies)                                                                                   \
    X(ItemSetBlueprint, itemSets)                                                                                      \
    X(MessageBlueprint, messages)                                                                                      \
    X(MobBlueprint, mobs)                                                                                              \
    X(PortalBlueprint, portals)                                                                                        \
    X(PowerCurveBlueprint, powerCurves)                                                                                \
    X(ProgressionBlueprint, progressions)                                                                              \
    X(QuestBlueprint, quests)                                                                                          \
    X(QuestObjectiveBlueprint, questObjectives)                                                                        \
    X(QuestPrerequisiteBlueprint, questPrerequisites)                                                                  \
    X(QuestRequirementBlueprint, questRequirements)                                                                    \
    X(QuestChainBlueprint, questChains)                                                                                \
    X(WorldObjectBlueprint, worldObjects)                                                                              \
    X(ZoneBlueprint, zones)                                                                                            \
    X(CurrencyRewardBlueprint, currencyRewards)                                                                        \
    X(ProgressionRewardBlueprint, progressionRewards)                                                                  \
    X(BlockerBlueprint, blockers)                                                                                      \
    X(AreaBlueprint, areas)                                                                                            \
    X(CombatSkillBlueprint, combatSkills)                                                                              \
    X(CombatSkillLogicBlueprint, combatSkillLogics)                                                                    \
    X(CombatBuffBlueprint, combatBuffs)                                                                                \
    X(WorldObjectInstanceBlueprint, worldObjectInstances)                                                              \
    X(StackItemBlueprint, stackItems)                                                                                  \
    X(LootTableEntryBlueprint, lootTableEntrys)                                                                        \
    X(LootTableBlueprint, lootTables)                                                                                  \
    X(DynamicSpawnBlueprint, dynamicSpawns)                                                                            \
    X(GatherBlueprint, gathers)                                                                                        \
    X(ConfigBlueprint, configs)                                                                                        \
    X(HeroSkillBlueprint, heroSkills)                                                                                  \
    X(TradeEntryBlueprint, tradeEntrys)                                                                                \
    X(VendorBlueprint, vendors)                                                                                        \
    X(LeaderboardBlueprint, leaderboards)                                                                              \
    X(InventoryUpgradeBlueprint, inventoryUpgrades)

namespace tolvaris {

// The member name goes unused here, but the parameter has to stay because the list passes two
// arguments to whatever macro it is given. The first row becomes `struct BaseStatsBlueprint;`.
#define TOLVARIS_DECLARE_RECORD(Record, list) struct Record;
// Macros ignore namespaces, so the declarations land wherever the list is expanded. It has to
// stand inside `tolvaris`, or the names would denote different types from the records defined
// there. A row added to the list is declared here without further work, but code that reads its
// fields still needs the full definition.
TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_DECLARE_RECORD)
#undef TOLVARIS_DECLARE_RECORD

/// Records are shared and never change, so a holder keeps a valid record across a refresh of the game data.
template <class T>
using BlueprintPtr = std::shared_ptr<const T>;
// The elements are pointers, so copying or sorting a list never copies a record; a copied list
// shares its records with the source. `T` may still be incomplete here.
template <class T>
using BlueprintList = std::vector<BlueprintPtr<T>>;

// A declaration is enough for references, pointers and function signatures. Code that creates one
// of these types, holds it by value or uses its members has to include the defining header.
struct BlueprintCollection;
class BlueprintValidationContext;
class IBlueprintProvider;
class IItemEvaluator;
class IRewardBuilder;
class IStatsCalculator;
class SeededRandom;
struct EquippedItems;
struct EvaluatedItem;
// Has to come before `InventoryItemPtr`, which names it. Unlike a blueprint, it is shared through
// a pointer to non-const, so a change made by one holder reaches the others.
struct InventoryItem;
// Records such as `MobBlueprint` hold their stats by value, so their headers include the full
// definition; this declaration only serves code that refers to the type.
struct Stats;

/// Owned items are shared, so that every holder of a stack sees its count change.
using InventoryItemPtr = std::shared_ptr<InventoryItem>;
using InventoryItemList = std::vector<InventoryItemPtr>;

} // namespace tolvaris
