/*
 * Holds the wire records of items, item modifiers, item sets and stackable items as plain structs
 * without methods. Records point at one another by id instead of nesting: an item names its set,
 * its skill and its possible modifiers, and a set names its bonus modifiers. Members built with
 * std::in_place start out holding a value, while the other wrapped members start in the wrapper's
 * default state.
 */
#pragma once

#include "domain/Enums.h"
#include "domain/Forward.h"
#include "domain/Id.h"
#include "protocol/Nullable.h"
#include "protocol/records/StatsDtos.h"

#include <cstdint>
#include <string>

namespace tolvaris {

// Each record mirrors the blueprint of the same name, which explains its members.

struct ItemBlueprintDto {
    Id<ItemBlueprint> id;
    std::int64_t version = 0;
    std::string name;
    std::string icon;
    std::string visual;
    WireList<Rarity> rarities = std::in_place;
    ItemSlot slot{};
    InventoryCategory category{};
    ItemSpecialProperty specialProperty{};
    Nullable<StatsDto> stats = std::in_place;
    // Starts at ItemStats, unlike the curve of a modifier below, which starts at the zero value of
    // the enum.
    PowerCurveType statsCurve = PowerCurveType::ItemStats;
    std::int32_t requiredLevel = 0;
    std::int32_t itemLevel = 0;
    Id<ItemSetBlueprint> setId;
    std::int32_t setItemId = 0;
    WireList<Id<ItemModifierBlueprint>> possibleModifiers = std::in_place;
    std::int32_t goldValue = 0;
    Id<CombatSkillBlueprint> skillId;
};

struct ItemModifierBlueprintDto {
    std::string nameModifier;
    // Not built in place, unlike the stats of an item.
    Nullable<StatsDto> stats;
    PowerCurveType statsCurve{};
    std::int64_t version = 0;
    WireList<Rarity> rarities = std::in_place;
    Id<ItemModifierBlueprint> id;
};

struct ItemSetBlueprintDto {
    std::string name;
    std::int32_t totalCount = 0;
    WireList<std::int32_t> bonusCount;
    WireList<Id<ItemModifierBlueprint>> bonusModifiers;
    std::int64_t version = 0;
    Id<ItemSetBlueprint> id;
};

struct StackItemBlueprintDto {
    std::string name;
    std::string description;
    std::string icon;
    Rarity rarity{};
    std::int32_t itemLevel = 0;
    std::int32_t stackSize = 0;
    InventoryCategory category{};
    std::int64_t version = 0;
    Id<StackItemBlueprint> id;
    std::int32_t goldValue = 0;
};

} // namespace tolvaris
