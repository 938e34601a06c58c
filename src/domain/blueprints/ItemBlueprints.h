#pragma once

#include "domain/Enums.h"
#include "domain/blueprints/BlueprintBase.h"
#include "domain/stats/Stats.h"

#include <string>

namespace tolvaris {

/// One kind of equipment.
struct ItemBlueprint : BlueprintBase<ItemBlueprint> {
    std::string name;
    std::string icon;
    /// Key of the visual that a hero shows while wearing the item.
    std::string visual;
    /// Unique drops and rewards take the first.
    std::vector<Rarity> rarities;
    ItemSlot slot = ItemSlot::None;
    InventoryCategory category = InventoryCategory::None;
    ItemSpecialProperty specialProperty = ItemSpecialProperty::None;
    Stats stats;
    /// `ItemLevel`: `stats` are weights that scale with the item level. Anything else: they count as they stand.
    PowerCurveType statsCurve = PowerCurveType::None;
    /// 0 for a generated item, whose copies take the level of their drop; otherwise the item is unique.
    int requiredLevel = 0;
    /// 0: computed from the power curves.
    int itemLevel = 0;
    Id<ItemSetBlueprint> setId;
    int setItemId = 0;
    std::vector<Id<ItemModifierBlueprint>> possibleModifiers;
    /// Sell value per item level.
    int goldValue = 0;
    /// A skill that the hero has while wearing the item.
    Id<CombatSkillBlueprint> skillId;

    bool IsTwoHanded() const;
    bool IsOffhand() const { return slot == ItemSlot::Offhand; }
    bool CanBeEquippedByHeroClass(HeroClass heroClass) const;

    void Validate(BlueprintValidationContext& context) const;
};

/// An affix of an owned item, or the bonus of an item set.
struct ItemModifierBlueprint : BlueprintBase<ItemModifierBlueprint> {
    /// Every "{}" stands for the item's name; empty leaves the name alone.
    std::string nameModifier;
    /// The rarities at which loot may pick this modifier.
    std::vector<Rarity> rarities;
    Stats stats;
    PowerCurveType statsCurve = PowerCurveType::None;
};

/// Wearing at least `bonusCount[i]` items of the set grants `bonusModifiers[i]`; the bonuses add up.
struct ItemSetBlueprint : BlueprintBase<ItemSetBlueprint> {
    std::string name;
    int totalCount = 0;
    std::vector<int> bonusCount;
    std::vector<Id<ItemModifierBlueprint>> bonusModifiers;

    void Validate(BlueprintValidationContext& context) const;
};

/// One kind of stackable good.
struct StackItemBlueprint : BlueprintBase<StackItemBlueprint> {
    std::string name;
    std::string description;
    std::string icon;
    Rarity rarity = Rarity::None;
    int itemLevel = 0;
    int stackSize = 0;
    InventoryCategory category = InventoryCategory::None;
    /// Sell value of one unit.
    int goldValue = 0;
};

} // namespace tolvaris
