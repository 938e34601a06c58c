#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

// The numbers of these enumerators travel on the wire: never reorder them.

namespace tolvaris {

enum class HeroClass : std::int32_t { Warrior, Mage, Hunter, Undefined };
BOOST_DESCRIBE_ENUM(HeroClass, Warrior, Mage, Hunter, Undefined)

enum class Rarity : std::int32_t { None, Trash, Common, Uncommon, Rare, Epic, Magic, Legendary };
BOOST_DESCRIBE_ENUM(Rarity, None, Trash, Common, Uncommon, Rare, Epic, Magic, Legendary)

/// A hero wears at most one item in each slot.
enum class ItemSlot : std::int32_t {
    None,
    Weapon,
    Body,
    Feet,
    Hands,
    Head,
    Neck,
    Shoulder,
    Ring,
    Pants,
    Offhand,
    Mount,
    Familiar
};
BOOST_DESCRIBE_ENUM(ItemSlot, None, Weapon, Body, Feet, Hands, Head, Neck, Shoulder, Ring, Pants, Offhand, Mount,
                    Familiar)

/// The weapon or armour kind of an item.
enum class ItemSpecialProperty : std::int32_t {
    None,
    OneHandedSword,
    TwoHandedSword,
    OneHandedClub,
    TwoHandedClub,
    OneHandedAxe,
    TwoHandedAxe,
    TwoHandedStaff,
    OffhandShield,
    OffhandRelic,
    OneHandedDagger,
    LightArmor,
    HeavyArmor
};
BOOST_DESCRIBE_ENUM(ItemSpecialProperty, None, OneHandedSword, TwoHandedSword, OneHandedClub, TwoHandedClub,
                    OneHandedAxe, TwoHandedAxe, TwoHandedStaff, OffhandShield, OffhandRelic, OneHandedDagger,
                    LightArmor, HeavyArmor)

/// Every category but `EquipmentItem` holds stacks.
enum class InventoryCategory : std::int32_t { None, EquipmentItem, Resource, QuestItem, Consumable };
BOOST_DESCRIBE_ENUM(InventoryCategory, None, EquipmentItem, Resource, QuestItem, Consumable)

/// Curves are keyed by level, except `ItemRarityPower` (rarity) and `ItemSlotBudget` (slot).
enum class PowerCurveType : std::int32_t {
    None,
    Mob,
    ItemStats,
    ItemRarityPower,
    ItemLevel,
    ItemSlotBudget,
    ItemLevelBudget,
    Stats_Attack,
    Stats_Ratings,
    Stats_Defense,
    Stats_CritBonus,
    Stats_Power
};
BOOST_DESCRIBE_ENUM(PowerCurveType, None, Mob, ItemStats, ItemRarityPower, ItemLevel, ItemSlotBudget, ItemLevelBudget,
                    Stats_Attack, Stats_Ratings, Stats_Defense, Stats_CritBonus, Stats_Power)

/// The tracks along which a hero advances.
enum class ProgressionType : std::int32_t { Invalid, Hero, MaxItemLevel, Inventory_Equipment, Inventory_Resources };
BOOST_DESCRIBE_ENUM(ProgressionType, Invalid, Hero, MaxItemLevel, Inventory_Equipment, Inventory_Resources)

enum class ConstraintType : std::int32_t { Invalid, Quest, CurrencyCost, ResourceCost };
BOOST_DESCRIBE_ENUM(ConstraintType, Invalid, Quest, CurrencyCost, ResourceCost)

enum class LeaderboardType : std::int32_t { Hero };
BOOST_DESCRIBE_ENUM(LeaderboardType, Hero)

/// Says which category a world object's content id belongs to.
enum class WorldObjectContentType : std::int32_t {
    None,
    Message,
    QuestGiver,
    EnemyEncounter,
    TeleportationStone,
    Dungeon,
    Player,
    Blocker,
    Dynamic,
    Gather,
    Vendor
};
BOOST_DESCRIBE_ENUM(WorldObjectContentType, None, Message, QuestGiver, EnemyEncounter, TeleportationStone, Dungeon,
                    Player, Blocker, Dynamic, Gather, Vendor)

/// Selects the presentation of a gather object, nothing else.
enum class GatherType : std::int32_t { None, Fish, Herbs, Ore, Chest, Tree, Quest };
BOOST_DESCRIBE_ENUM(GatherType, None, Fish, Herbs, Ore, Chest, Tree, Quest)

/// `Outro` and `Intro` are the two halves of a portal transition.
enum class MovementSegmentType : std::int32_t { Running, Teleport, Outro, Intro, Hidden };
BOOST_DESCRIBE_ENUM(MovementSegmentType, Running, Teleport, Outro, Intro, Hidden)

/// The result of a fight as the heroes see it.
enum class CombatOutcome : std::int32_t { Draw, Lose, Win };
BOOST_DESCRIBE_ENUM(CombatOutcome, Draw, Lose, Win)

/// Only `DirectDamage` and `ApplyBuff` do anything in a fight.
enum class SkillLogic : std::int32_t { Invalid, DirectDamage, RerollBoost, SkipSkill, ApplyBuff };
BOOST_DESCRIBE_ENUM(SkillLogic, Invalid, DirectDamage, RerollBoost, SkipSkill, ApplyBuff)

/// How a skill step picks its targets.
enum class TargetingLogic : std::int32_t {
    Invalid,
    Self,
    Custom,
    RepeatTargets,
    RepeatTargetsEnemy,
    RepeatTargetsFriendly,
    AllOther,
    AllOtherEnemy,
    AllOtherFriendly,
    All,
    AllEnemy,
    AllFriendly,
    SingleRandom,
    SingleRandomEnemy,
    SingleRandomFriendly,
    SingleDifferentRandom,
    SingleDifferentRandomEnemy,
    SingleDifferentRandomFriendly,
    SingleUniqueRandom,
    SingleUniqueRandomEnemy,
    SingleUniqueRandomFriendly,
    HighestHealth,
    HighestHealthEnemy,
    HighestHealthFriendly,
    LowestHealth,
    LowestHealthEnemy,
    LowestHealthFriendly
};
BOOST_DESCRIBE_ENUM(TargetingLogic, Invalid, Self, Custom, RepeatTargets, RepeatTargetsEnemy, RepeatTargetsFriendly,
                    AllOther, AllOtherEnemy, AllOtherFriendly, All, AllEnemy, AllFriendly, SingleRandom,
                    SingleRandomEnemy, SingleRandomFriendly, SingleDifferentRandom, SingleDifferentRandomEnemy,
                    SingleDifferentRandomFriendly, SingleUniqueRandom, SingleUniqueRandomEnemy,
                    SingleUniqueRandomFriendly, HighestHealth, HighestHealthEnemy, HighestHealthFriendly, LowestHealth,
                    LowestHealthEnemy, LowestHealthFriendly)

enum class SkillScalingType : std::int32_t { Default, Attack, Power };
BOOST_DESCRIBE_ENUM(SkillScalingType, Default, Attack, Power)

/// When the presentation plays a group of skill steps.
enum class SkillLogicGroupExecution : std::int32_t { WithTriggerSignal, AfterPreviousGroup, WithPreviousGroup };
BOOST_DESCRIBE_ENUM(SkillLogicGroupExecution, WithTriggerSignal, AfterPreviousGroup, WithPreviousGroup)

enum class BuffLogicType : std::int32_t {
    SimpleDamageOverTime,
    SimpleHealOverTime,
    ThresholdDamage,
    BoostAbility,
    Stun
};
BOOST_DESCRIBE_ENUM(BuffLogicType, SimpleDamageOverTime, SimpleHealOverTime, ThresholdDamage, BoostAbility, Stun)

/// How a buff is shown.
enum class CombatBuffType : std::int32_t { Positive, Neutral, Negative };
BOOST_DESCRIBE_ENUM(CombatBuffType, Positive, Neutral, Negative)

enum class QuestType : std::int32_t { Invalid, Main, Side, HeroJourney, Dynamic };
BOOST_DESCRIBE_ENUM(QuestType, Invalid, Main, Side, HeroJourney, Dynamic)

enum class QuestObjectiveType : std::int32_t {
    Invalid,
    KillMobs,
    GatherQuestItems,
    Interact,
    TravelToArea,
    CompleteQuest,
    ReturnQuest
};
BOOST_DESCRIBE_ENUM(QuestObjectiveType, Invalid, KillMobs, GatherQuestItems, Interact, TravelToArea, CompleteQuest,
                    ReturnQuest)

enum class QuestPrerequisiteType : std::int32_t { Invalid, Quest, HeroClass };
BOOST_DESCRIBE_ENUM(QuestPrerequisiteType, Invalid, Quest, HeroClass)

enum class QuestRequirementType : std::int32_t { Invalid, Quest, ItemLevel };
BOOST_DESCRIBE_ENUM(QuestRequirementType, Invalid, Quest, ItemLevel)

} // namespace tolvaris
