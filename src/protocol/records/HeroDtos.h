#pragma once

#include "core/DateTime.h"
#include "core/Guid.h"
#include "domain/Enums.h"
#include "domain/Forward.h"
#include "domain/Id.h"
#include "protocol/Nullable.h"

#include <cstdint>
#include <string>

namespace tolvaris {

struct SkillCollection;

/// One owned item (`blueprintId`) or stack (`stackItemBlueprintId` and `count`).
struct InventoryItemDto {
    Guid id;
    std::int64_t seed = 0;
    std::int32_t requiredLevel = 0;
    InventoryCategory category{};
    Rarity rarity{};
    Id<ItemBlueprint> blueprintId;
    Id<StackItemBlueprint> stackItemBlueprintId;
    std::int64_t count = 0;
    Id<ItemModifierBlueprint> modifierId;
};

/// Everything a hero owns. Its `id` is the hero's `inventoryId`.
struct InventoryDto {
    std::int64_t id = 0;
    std::int64_t blueprintId = 0;
    WireList<InventoryItemDto> items;
};

/// A hero's set of active skills.
struct SkillCollectionDto {
    Id<SkillCollection> id;
    std::string name;
    WireList<Id<CombatSkillBlueprint>> skills;
};

/// The level of one base skill of a hero.
struct SkillProgressionDto {
    std::int64_t heroId = 0;
    Id<CombatSkillBlueprint> skillId;
    std::int32_t level = 0;
};

/// What equipping or unequipping an item changed.
struct EquipmentChangeDto {
    /// Absent when nothing was put on.
    Nullable<Guid> equippedItem;
    WireList<Guid> unequippedItem = std::in_place;
    Nullable<SkillCollectionDto> activeSkills;
};

/// The amount of one currency at `timestamp`, from which it regenerates.
struct WalletCurrencyStateDto {
    Id<CurrencyBlueprint> currencyType;
    std::int32_t amount = 0;
    DateTime timestamp;
};

/// A hero's currencies, one entry each.
struct WalletDto {
    std::int64_t heroId = 0;
    WireList<WalletCurrencyStateDto> currencies;
};

/// One progression track of a hero.
struct ProgressionDto {
    std::int64_t heroId = 0;
    ProgressionType type{};
    std::int32_t level = 0;
    std::int32_t value = 0;
    bool locked = false;
};

/// An upgraded track and the new state of the currency that paid for it.
struct ProgressionPurchaseResultDto {
    Nullable<ProgressionDto> progression;
    Nullable<WalletCurrencyStateDto> currencyChange;
};

/// A hero of the signed-in user.
struct HeroDto {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    std::string name;
    HeroClass heroClass{};
    std::int64_t inventoryId = 0;
};

/// What other players see of a hero.
struct HeroPublicProfileDto {
    std::int64_t heroId = 0;
    std::string name;
    HeroClass heroClass{};
    std::int32_t level = 0;
    std::int32_t maxItemLevel = 0;
    WireList<Id<CombatSkillBlueprint>> activeSkills = std::in_place;
    WireList<InventoryItemDto> equippedItems = std::in_place;
};

} // namespace tolvaris
