/*
 * Generates an asset struct for each listed record type from the names of its fields. The type of
 * each member follows from the type of the record's field, through overload resolution on
 * AssetField: ids become references, a few value types become DTOs or engine vectors, and the rest
 * stay as they are. The same list of names drives ForEachField, which hands a visitor each asset
 * field together with the record field of that name. The conversions in BlueprintAssets.cpp are
 * such visitors, so their overloads have to cover each pair of types that AssetField can produce.
 */
#pragma once

#include "authoring/records/BlueprintAsset.h"
#include "domain/Blueprints.h"
#include "engine/platform/Math.h"
#include "protocol/records/StatsDtos.h"

#include <boost/preprocessor/seq/for_each.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>

namespace tolvaris {

namespace detail {

// Never defined: their result is the type in which an asset holds a record's field of the argument's type.
template <class T>
T AssetField(const T&);
// Both this and the plain overload fit an Id, and this one wins as the more specialised. The
// visitors match the result as a std::weak_ptr, so an asset does not keep its targets alive, and
// two assets may refer to each other without a leak.
template <class T>
AssetReference<T> AssetField(const Id<T>&);
// Without this overload a list of ids would fall to the plain one. The asset would then hold bare
// ids, which Link passes over.
template <class T>
std::vector<AssetReference<T>> AssetField(const std::vector<Id<T>>&);
// A non-template overload wins over the templates when both match exactly. The optional starts
// empty, and Export turns an empty one into default Stats.
std::optional<StatsDto> AssetField(const Stats&);
// A further type with its own asset form needs an overload here and a matching conversion in both
// Export and Import, whose plain overloads accept only two fields of the same type.
std::optional<CombatModifierStatsDto> AssetField(const CombatModifierStats&);
// Covers a single vector only. A list of Vector3f takes the plain overload and keeps the record's
// type.
Vec3 AssetField(const Vector3f&);

} // namespace detail

// The call sits inside decltype and is never run, so AssetField needs no body and no record is
// built. The empty braces start numbers at 0 and leave references and optionals empty. Boost
// passes r, the record type and one field name at each repetition.
#define TOLVARIS_DECLARE_FIELD(r, Domain, field) decltype(detail::AssetField(std::declval<Domain>().field)) field{};
// Relies on the parameter names asset, record and visit of ForEachField. The asset's field comes
// first in both directions, which is why Export takes its source first and Import its target
// first.
#define TOLVARIS_VISIT_FIELD(r, Domain, field) visit(asset.field, record.field);

/// Defines `<Domain>SO` with the listed fields of the record, then `version` and `id`. Its `ForEachField` calls
/// `visit(the asset's, the record's)` for each listed field.
#define TOLVARIS_ASSET(Domain, ...)                                                                                    \
    struct Domain##SO final : BlueprintAssetBase<Domain> {                                                             \
        BOOST_PP_SEQ_FOR_EACH(TOLVARIS_DECLARE_FIELD, Domain, BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__))                   \
        std::int64_t version = 0;                                                                                      \
        Id<Domain> id;                                                                                                 \
                                                                                                                       \
        std::int64_t GetId() const override {                                                                          \
            return id;                                                                                                 \
        }                                                                                                              \
        Domain ToDomain() const override;                                                                              \
        void UpdateFromDomain(const Domain& blueprint) override;                                                       \
        void UpdateReferences(const Domain& blueprint, const IBlueprintReferenceEvaluator& evaluator) override;        \
                                                                                                                       \
        static void ForEachField(auto& asset, auto& record, const auto& visit) {                                       \
            BOOST_PP_SEQ_FOR_EACH(TOLVARIS_VISIT_FIELD, Domain, BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__))                 \
        }                                                                                                              \
    };

// A name that the record lacks fails to compile, but a record field left out of its list does not:
// Import then ignores it and Export leaves it at its default. Leave version and id out of the
// lists, since the macro declares them itself and a second declaration would not compile.
TOLVARIS_ASSET(AreaBlueprint, zoneId, name, description, level, combatScene)
TOLVARIS_ASSET(BaseStatsBlueprint, level, heroClass, stats)
TOLVARIS_ASSET(BlockerBlueprint, requirements)
TOLVARIS_ASSET(CombatBuffBlueprint, name, view, type, logic, scalingType, duration, power, description, modifier)
TOLVARIS_ASSET(CombatSkillBlueprint, name, view, sliceCount, cooldown, resourceCost, logicBlueprintIds, description,
               enabled)
TOLVARIS_ASSET(CombatSkillLogicBlueprint, logic, targeting, scalingType, power, ids, animation, effect, startGroup,
               groupExecution, critCoefficient, missCoefficient, dodgeCoefficient, blockCoefficient, knockback)
TOLVARIS_ASSET(ConfigBlueprint, key, values, strings, ids)
TOLVARIS_ASSET(ConstraintBlueprint, type, amount, value)
TOLVARIS_ASSET(CurrencyBlueprint, key, name, maxAmount, replenishRate, useLog)
TOLVARIS_ASSET(CurrencyRewardBlueprint, currencyType, amount, curveType)
TOLVARIS_ASSET(DynamicSpawnBlueprint, duration, inactiveMinDuration, inactiveMaxDuration, contentWeights, content,
               useLocalContentSeed)
TOLVARIS_ASSET(EnemyEncounterBlueprint, title, respawnTimeInSeconds, energyCost, mobs, lootTables, groupSize,
               idleCombat)
TOLVARIS_ASSET(GatherBlueprint, type, lootTables, energyCost, respawnTime, questObjectives)
TOLVARIS_ASSET(HeroSkillBlueprint, heroClass, unlockLevel, skillId, baseSkillId, level, upgradeCurrencyCostIds,
               upgradeCurrencyCostAmount, upgradeStackItemCostIds, upgradeStackItemCostAmount)
TOLVARIS_ASSET(InventoryUpgradeBlueprint, category, level, totalInventorySlots, upgradeGoldCost)
TOLVARIS_ASSET(ItemBlueprint, name, icon, visual, rarities, slot, category, specialProperty, stats, statsCurve,
               requiredLevel, itemLevel, setId, setItemId, possibleModifiers, goldValue, skillId)
TOLVARIS_ASSET(ItemModifierBlueprint, nameModifier, rarities, stats, statsCurve)
TOLVARIS_ASSET(ItemSetBlueprint, name, totalCount, bonusCount, bonusModifiers)
TOLVARIS_ASSET(LeaderboardBlueprint, name, description, type, active)
TOLVARIS_ASSET(LootTableBlueprint, name, numItemsWeights)
TOLVARIS_ASSET(LootTableEntryBlueprint, lootTableId, item, stackItem, generatedItemRarity, lootTableReference, minLevel,
               maxLevel, minAmount, maxAmount, weight)
TOLVARIS_ASSET(MessageBlueprint, text, contentJson)
TOLVARIS_ASSET(MobBlueprint, name, pluralName, view, stats, skills, modifier)
TOLVARIS_ASSET(PortalBlueprint, targetId, zoneId, position, normal, bounds, duration)
TOLVARIS_ASSET(PowerCurveBlueprint, type, key, value)
TOLVARIS_ASSET(ProgressionBlueprint, level, amountNeeded, type, startConstraints, levelUpConstraints)
TOLVARIS_ASSET(ProgressionRewardBlueprint, type, amount, curveType)
TOLVARIS_ASSET(QuestBlueprint, type, autoAcceptNext, level, visibleFromHeroLevel, expireTimeInSeconds, name,
               description, requirementsNotMetDescription, questGiver, rewardCurrencies, rewardProgression, rewardItems,
               questChain, requirements, objectives, prerequisites, returnInstance, onReturnDescription,
               returnObjective)
TOLVARIS_ASSET(QuestChainBlueprint, totalQuestCount)
TOLVARIS_ASSET(QuestObjectiveBlueprint, type, strings, ids, values, weights, zoneId, areaId, shortDescription,
               longDescription, icon, locateOverrideInstanceId, locateOverridePosition, locateOverrideRadius,
               locateOverrideAreaId)
TOLVARIS_ASSET(QuestPrerequisiteBlueprint, type, value)
TOLVARIS_ASSET(QuestRequirementBlueprint, type, value)
TOLVARIS_ASSET(StackItemBlueprint, name, description, icon, rarity, itemLevel, stackSize, category, goldValue)
TOLVARIS_ASSET(TradeEntryBlueprint, currencyCostIds, currencyCostAmount, stackItemCostIds, stackItemCostAmount,
               currencyGainIds, currencyGainAmount, stackItemGainIds, stackItemGainAmount, itemGainIds, level)
TOLVARIS_ASSET(VendorBlueprint, message, products)
TOLVARIS_ASSET(WorldObjectBlueprint, name, view, contentType, contentBlueprintId)
TOLVARIS_ASSET(WorldObjectInstanceBlueprint, position, rotation, zoneId, areaId, seed, level, blueprintId)
TOLVARIS_ASSET(ZoneBlueprint, name, levelRangeLow, levelRangeHigh)

#undef TOLVARIS_ASSET
#undef TOLVARIS_VISIT_FIELD
#undef TOLVARIS_DECLARE_FIELD

} // namespace tolvaris
