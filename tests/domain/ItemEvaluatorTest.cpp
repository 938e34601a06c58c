/*
 * Checks how item stats, levels, prices and names come out of blueprints, configuration and power
 * curves. The fixture publishes one set of budget factors and curve points, and the evaluator
 * reads them through the provider. Factors and curve values are in thousandths, so 2000 means two.
 * Tests that add blueprints publish again before they evaluate.
 */
#include "domain/items/ItemEvaluator.h"

#include "GameDataFixture.h"

namespace tolvaris {

namespace {

using enum ItemSpecialProperty;

class ItemEvaluatorTest : public GameDataFixture {
protected:
    ItemEvaluatorTest() {
        AddConfig(ConfigBlueprint::Budget_StatPerPoint, {1000});
        AddConfig(ConfigBlueprint::Budget_HealthPerPoint, {2000});
        AddConfig(ConfigBlueprint::Budget_AttackPerPoint, {3000});
        AddConfig(ConfigBlueprint::Budget_PowerPerPoint, {4000});
        AddConfig(ConfigBlueprint::Budget_CritDmgPerPoint, {5000});
        AddConfig(ConfigBlueprint::Budget_DefensePerPoint, {9000});
        AddPoint(PowerCurveType::ItemLevel, 5, 20'000);
        AddPoint(PowerCurveType::ItemLevel, 6, 20'001);
        // An epic body item at level 5 gets item level 20 * 1.5 * 1 = 30 from these three curves.
        AddPoint(PowerCurveType::ItemRarityPower, static_cast<int>(Rarity::Epic), 1500);
        AddPoint(PowerCurveType::ItemSlotBudget, static_cast<int>(ItemSlot::Body), 1000);
        Publish();
    }

    // Built on the fixture's provider, so it sees whatever a later Publish brings.
    ItemEvaluator evaluator{provider};
};

TEST_F(ItemEvaluatorTest, TheBudgetRoundsEverythingUpButDefense) {
    const Stats ones{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Ten of the fifteen stats share the budget, 10 points each, and their factors turn that into
    // 10 to 50. The other five stay at 1 and take no share.
    EXPECT_EQ(evaluator.GetStatsFromBudget(100, ones, None),
              (Stats{20, 10, 30, 10, 10, 1, 1, 10, 50, 10, 10, 1, 1, 1, 40}));
    // Each stat gets half a point: health makes 0.5 * 2 = 1 of it, while the fraction left for
    // defense is dropped to 0.
    EXPECT_EQ(evaluator.GetStatsFromBudget(1, {.health = 1, .defense = 1}, None), Stats{.health = 1});
    EXPECT_EQ(evaluator.GetStatsFromBudget(10, {.defense = 3}, HeavyArmor).defense, 6);
}

TEST_F(ItemEvaluatorTest, AWeaponDerivesTheDamageItDoesNotState) {
    const auto damage = [&](PowerCurveType curve, int min, int max, ItemSpecialProperty kind) {
        const Stats stats = evaluator.CalculateStats(
            10, {.weaponMinDamage = min, .weaponMaxDamage = max, .weaponBaseSpeed = 2000}, curve, kind);
        return std::pair(stats.weaponMinDamage, stats.weaponMaxDamage);
    };
    // A minimum of 0 is what starts the derivation. Here the stated maximum is kept and scaled by
    // the budget, so it can end up below the derived minimum.
    EXPECT_EQ(damage(PowerCurveType::ItemLevel, 0, 5, OneHandedSword), std::pair(12, 1));
    // With both missing, the range is 20 percent either side of a middle value: 20 for two hands
    // gives 16 to 24, and 15 for one hand gives 12 to 18.
    EXPECT_EQ(damage(PowerCurveType::ItemLevel, 0, 0, TwoHandedAxe), std::pair(16, 24));
    EXPECT_EQ(damage(PowerCurveType::None, 0, 0, OneHandedDagger), std::pair(12, 18));
    // A stated minimum turns the derivation off, and the maximum stays 0.
    EXPECT_EQ(damage(PowerCurveType::None, 7, 0, OneHandedDagger), std::pair(7, 0));
}

TEST_F(ItemEvaluatorTest, EquipmentTakesItsModifiersNameAndStats) {
    auto& plate = Add<ItemBlueprint>(1);
    plate.name = "Plate";
    plate.category = InventoryCategory::EquipmentItem;
    plate.slot = ItemSlot::Body;
    plate.specialProperty = HeavyArmor;
    plate.stats.defense = 5;
    plate.goldValue = 2;
    auto& sturdy = Add<ItemModifierBlueprint>(2);
    sturdy.nameModifier = "Sturdy {}";
    sturdy.stats.defense = 1;
    sturdy.statsCurve = PowerCurveType::ItemLevel;
    Publish();

    // The last argument is the id of the modifier, whose {} is replaced by the name of the item.
    const EvaluatedItem item = evaluator.Evaluate(InventoryItem::CreateFromBlueprint(plate, 5, Rarity::Epic, 2));
    // The modifier leaves the base stats alone: its 6 defense shows only in the total, d:11.
    EXPECT_EQ(item.baseStats.defense, 5);
    // The blueprint's gold value of 2 times item level 30.
    EXPECT_EQ(item.GoldValue(), 60);
    EXPECT_EQ(item.item->GetRequiredLevel(), 3);
    EXPECT_THAT(item.ToString(), testing::StartsWith("Sturdy Plate EquipmentItem ILVL:30 Epic Body h:0 s:0 a:0 d:11 "));
    // 20.001 * 1.5 is 30.0015, and item levels round up.
    EXPECT_EQ(evaluator.GetItemLevel(6, Rarity::Epic, plate), 31);
    // An item level stated in the blueprint overrides the curves.
    plate.itemLevel = 4;
    EXPECT_EQ(evaluator.GetItemLevel(6, Rarity::Epic, plate), 4);
}

TEST_F(ItemEvaluatorTest, AnythingButEquipmentIsAStack) {
    auto& ore = Add<StackItemBlueprint>(1);
    ore.name = "Ore";
    ore.stackSize = 20;
    ore.goldValue = 5;
    Publish();
    const auto stack = InventoryItem::CreateFromStackBlueprint(ore, 3);
    stack->blueprintId = 1;
    EXPECT_EQ(evaluator.Evaluate(stack).GoldValue(), 15);
    EXPECT_EQ(evaluator.Evaluate(stack).ToString(), "Ore None 3/20");
}

TEST(EnemyEncounterBlueprintTest, EncountersFoughtTogetherCostTheDearestOne) {
    BlueprintList<EnemyEncounterBlueprint> encounters;
    // No encounters cost nothing; otherwise the highest cost counts, not the sum.
    EXPECT_EQ(EnemyEncounterBlueprint::GetEnergyCost(encounters), 0);
    for (const int cost : {3, 7, 5}) {
        auto encounter = std::make_shared<EnemyEncounterBlueprint>();
        encounter->energyCost = cost;
        encounters.push_back(encounter);
    }
    EXPECT_EQ(EnemyEncounterBlueprint::GetEnergyCost(encounters), 7);
}

TEST(ItemBlueprintTest, KindsLimitHandsAndClasses) {
    std::string twoHanded, warrior, mage, hunter;
    // Each character stands for the kind with that number, so renumbering the kinds shifts all
    // four strings. For example, position 7 is TwoHandedStaff: two-handed, barred to warriors and
    // open to mages. The loop ends at HeavyArmor, so a kind numbered after it would go untested.
    for (int kind = 0; kind <= static_cast<int>(HeavyArmor); ++kind) {
        ItemBlueprint item;
        item.specialProperty = static_cast<ItemSpecialProperty>(kind);
        twoHanded += item.IsTwoHanded() ? 'x' : '.';
        warrior += item.CanBeEquippedByHeroClass(HeroClass::Warrior) ? 'x' : '.';
        mage += item.CanBeEquippedByHeroClass(HeroClass::Mage) ? 'x' : '.';
        hunter += item.CanBeEquippedByHeroClass(HeroClass::Hunter) ? 'x' : '.';
    }
    EXPECT_EQ(twoHanded, "..x.x.xx.....");
    EXPECT_EQ(warrior, "xxxxxxx.x...x");
    EXPECT_EQ(mage, "xx.....x.xxx.");
    EXPECT_EQ(hunter, "xxxxxxxxxxxxx");
}

} // namespace

} // namespace tolvaris
