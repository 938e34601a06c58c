/*
 * Turns an owned item into its evaluated form by looking up its records and computing level, stats
 * and name in integer arithmetic. Equipment first gets an item level, which then sets the base
 * stats and the modifier's share; their sum is the final stats. A record's curve decides whether
 * its stats are weights to be multiplied by a budget or fixed numbers. Stacks skip all of this and
 * copy level and name from their record.
 */
#include "domain/items/ItemEvaluator.h"

#include "core/Text.h"
#include "domain/blueprints/ConfigBlueprint.h"
#include "domain/provider/IBlueprintProvider.h"

#include <initializer_list>

namespace tolvaris {

namespace {

/// (product + offset) / divisor in wrapping 64 bits, cut to 32. An offset of divisor - 1 rounds up.
int Scale(std::initializer_list<std::int64_t> factors, std::int64_t offset, std::int64_t divisor) {
    std::int64_t product = 1;
    for (const std::int64_t factor : factors)
        product = WrapMul(product, factor);
    // The sum is divided before the cut to 32 bits, so a large product may still give a small
    // result. Division drops the fraction: factors 1500 and 3 with offset 999 and divisor 1000
    // give 5499 / 1000 = 5.
    return static_cast<int>(WrapAdd(product, offset) / divisor);
}

int ScaleDamage(std::int64_t damage, std::int64_t budget) {
    return Scale({damage, budget}, 999, 1000);
}

struct DamageRange {
    std::int64_t min;
    std::int64_t max;
};

/// The damage that suits a weapon's speed: slower and two-handed weapons hit harder.
DamageRange DerivedDamage(const Stats& stats, ItemSpecialProperty kind) {
    // Any kind outside the four one-handed ones takes the higher shares. Speed 2000 gives 1200 to
    // 1800 one-handed and 1600 to 2400 otherwise; speed 0 gives no damage, which keeps armor
    // without a speed at 0.
    const DamageRange perMillion =
        ItemEvaluator::IsOneHanded(kind) ? DamageRange{600'000, 900'000} : DamageRange{800'000, 1'200'000};
    return {stats.weaponBaseSpeed * perMillion.min / 1'000'000, stats.weaponBaseSpeed * perMillion.max / 1'000'000};
}

} // namespace

EvaluatedItem ItemEvaluator::Evaluate(InventoryItemPtr item) const {
    if (!item)
        throw ArgumentError("There is no item to evaluate");

    EvaluatedItem result;
    result.item = item;
    // Every category but equipment is looked up as a stack and returns here with default stats and
    // no equipment record.
    if (item->category != InventoryCategory::EquipmentItem) {
        result.stackItemBlueprint = provider.Get(item->stackItemBlueprintId);
        result.itemLevel = result.stackItemBlueprint->itemLevel;
        result.modifiedName = result.stackItemBlueprint->name;
        return result;
    }

    result.blueprint = provider.Get(item->blueprintId);
    const ItemBlueprint& blueprint = *result.blueprint;
    // An id of 0 means that there is nothing to look up, so the pointer stays null.
    if (item->modifierId != 0)
        result.modifier = provider.Get(item->modifierId);
    if (blueprint.setId != 0) {
        result.set = provider.Get(blueprint.setId);
        // The set's bonuses are listed for the caller but not added to the final stats, since they
        // are not the item's own.
        for (const auto modifierId : result.set->bonusModifiers)
            result.setBonusModifiers.push_back(provider.Get(modifierId));
    }
    // The level must come first: both stat calculations below scale with it.
    result.itemLevel = GetItemLevel(item->requiredLevel, item->rarity, blueprint);
    result.baseStats =
        CalculateStats(result.itemLevel, blueprint.stats, blueprint.statsCurve, blueprint.specialProperty);
    result.finalStats =
        GetFinalStats(result.itemLevel, result.baseStats, result.modifier.get(), blueprint.specialProperty);
    result.modifiedName = GetModifiedName(blueprint.name, result.modifier.get());
    return result;
}

Stats ItemEvaluator::GetFinalStats(int itemLevel, const Stats& baseStats, const ItemModifierBlueprint* modifier,
                                   ItemSpecialProperty specialProperty) const {
    // The modifier follows its own curve but uses the item's level and special property, so heavy
    // armor also doubles the defense of a modifier on the budget curve.
    return modifier ? baseStats.Add(CalculateStats(itemLevel, modifier->stats, modifier->statsCurve, specialProperty))
                    : baseStats;
}

std::string ItemEvaluator::GetModifiedName(std::string_view name, const ItemModifierBlueprint* modifier) const {
    // The modifier's text is a pattern: "Fiery {}" turns "Sword" into "Fiery Sword". A pattern
    // without the placeholder replaces the name altogether.
    return modifier && !modifier->nameModifier.empty() ? ReplaceAll(modifier->nameModifier, "{}", name)
                                                       : std::string(name);
}

int ItemEvaluator::GetItemLevel(int requiredLevel, Rarity rarity, const ItemBlueprint& itemBlueprint) const {
    // A level fixed in the record overrides required level, rarity and slot alike.
    if (itemBlueprint.itemLevel != 0)
        return itemBlueprint.itemLevel;
    const int byLevel = provider.GetPowerValue(PowerCurveType::ItemLevel, requiredLevel);
    const int byRarity = provider.GetPowerValue(PowerCurveType::ItemRarityPower, static_cast<int>(rarity));
    const int bySlot = provider.GetPowerValue(PowerCurveType::ItemSlotBudget, static_cast<int>(itemBlueprint.slot));
    // The three curve values act as per-mille factors, hence the divisor of 1000 cubed. Values
    // 1000, 10500 and 1000 stand for 10.5 and round up to 11.
    return Scale({byRarity, byLevel, bySlot}, 999'999'999, 1'000'000'000);
}

std::int64_t ItemEvaluator::GetDefenseMultiplier(ItemSpecialProperty specialProperty) const {
    return specialProperty == ItemSpecialProperty::HeavyArmor ? 2000 : 1000;
}

Stats ItemEvaluator::CalculateStats(int itemLevel, const Stats& stats, PowerCurveType curve,
                                    ItemSpecialProperty specialProperty) const {
    // On any other curve the stats pass through unscaled, apart from damage derived for a weapon
    // that states none.
    return curve == PowerCurveType::ItemLevel ? GetStatsFromBudget(GetItemBudget(itemLevel), stats, specialProperty)
                                              : AdjustUnscaledStats(itemLevel, stats, specialProperty);
}

Stats ItemEvaluator::GetStatsFromBudget(std::int64_t budget, const Stats& stats,
                                        ItemSpecialProperty specialProperty) const {
    // Weight 15, budget 10 and 100 per point make 15000, which rounds up from 1.5 to 2. A weight
    // of 0 stays 0.
    const auto spend = [budget](int weight, int perPoint) { return Scale({weight, budget, perPoint}, 9999, 10'000); };
    const int statPerPoint = PerPoint(ConfigBlueprint::Budget_StatPerPoint);
    const DamageRange derived = DerivedDamage(stats, specialProperty);
    // Designated initializers must keep the order in which `Stats` declares its fields. Block
    // chance, miss chance and weapon speed are copied as they stand; the budget does not scale
    // them. Each damage bound falls back to the derived one by itself, so a record may state one
    // bound and leave the other at 0.
    return {
        .health = spend(stats.health, PerPoint(ConfigBlueprint::Budget_HealthPerPoint)),
        .speed = spend(stats.speed, statPerPoint),
        .attack = spend(stats.attack, PerPoint(ConfigBlueprint::Budget_AttackPerPoint)),
        // As on the server, defense ignores its own per-point setting and its offset is too small to round up.
        .defense =
            Scale({GetDefenseMultiplier(specialProperty), budget, stats.defense, statPerPoint}, 9999, 10'000'000),
        .block = spend(stats.block, statPerPoint),
        .blockChance = stats.blockChance,
        .missChance = stats.missChance,
        .criticalChance = spend(stats.criticalChance, statPerPoint),
        .criticalDamage = spend(stats.criticalDamage, PerPoint(ConfigBlueprint::Budget_CritDmgPerPoint)),
        .dodgeChance = spend(stats.dodgeChance, statPerPoint),
        .regeneration = spend(stats.regeneration, statPerPoint),
        .weaponMinDamage = ScaleDamage(stats.weaponMinDamage != 0 ? stats.weaponMinDamage : derived.min, budget),
        .weaponMaxDamage = ScaleDamage(stats.weaponMaxDamage != 0 ? stats.weaponMaxDamage : derived.max, budget),
        .weaponBaseSpeed = stats.weaponBaseSpeed,
        .power = spend(stats.power, PerPoint(ConfigBlueprint::Budget_PowerPerPoint)),
    };
}

Stats ItemEvaluator::AdjustUnscaledStats(int itemLevel, const Stats& stats, ItemSpecialProperty specialProperty) {
    Stats result = stats;
    // Here both bounds must be 0 before any damage is derived; a weapon that states one of them
    // keeps both as written.
    if (stats.weaponBaseSpeed != 0 && stats.weaponMinDamage == 0 && stats.weaponMaxDamage == 0) {
        const DamageRange derived = DerivedDamage(stats, specialProperty);
        // The item level serves as the budget: a one-handed weapon of speed 2000 at level 10 gets
        // 1200 * 10 / 1000 = 12 as its minimum.
        result.weaponMinDamage = ScaleDamage(derived.min, itemLevel);
        result.weaponMaxDamage = ScaleDamage(derived.max, itemLevel);
    }
    return result;
}

std::int64_t ItemEvaluator::CalculateWeaponDamage(const Stats& stats, ItemSpecialProperty specialProperty,
                                                  std::int64_t damage, int multiplier) {
    // These are the midpoints of the shares in `DerivedDamage`: 0.75 between 0.6 and 0.9, and 1.0
    // between 0.8 and 1.2. Unlike there, the caller supplies the multiplier. With 1000, a
    // one-handed weapon of speed 2000 gives 1500; fractions are dropped.
    const std::int64_t ratio = IsOneHanded(specialProperty) ? 750 : 1000;
    return damage != 0 ? damage : WrapMul(ratio * multiplier, stats.weaponBaseSpeed) / 1'000'000;
}

bool ItemEvaluator::IsOneHanded(ItemSpecialProperty specialProperty) {
    using enum ItemSpecialProperty;
    return specialProperty == OneHandedSword || specialProperty == OneHandedClub || specialProperty == OneHandedAxe ||
           specialProperty == OneHandedDagger;
}

int ItemEvaluator::PerPoint(std::string_view configKey) const {
    return provider.GetConfig(configKey)->GetValue(0, 0);
}

} // namespace tolvaris
