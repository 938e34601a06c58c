/*
 * Checks the integer arithmetic of stats and combat modifiers, then the calculator that turns
 * ratings into multipliers through power curves. Rates are whole numbers per thousand, so
 * wrapping, truncation and the order of clamping are part of the expected results. The plain value
 * types are tested directly, while the calculator reads curves, items and sets that the fixture
 * publishes first.
 */
#include "GameDataFixture.h"
#include "domain/items/InventoryItem.h"
#include "domain/stats/MobStatsCalculator.h"
#include "domain/stats/StatsCalculator.h"

namespace tolvaris {

namespace {

// Each field holds its own position, so a skipped or swapped field can be told from the result.
constexpr Stats counting{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

TEST(StatsTest, ArithmeticWrapsAndTruncates) {
    EXPECT_EQ(counting.Add(counting), (Stats{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30}));
    // The chances, critical damage and the weapon's base speed do not scale with power.
    EXPECT_EQ(counting.MultiplyByPower(10, 1), (Stats{10, 20, 30, 40, 50, 6, 7, 8, 9, 10, 110, 120, 130, 14, 150}));
    EXPECT_EQ(Stats{.health = INT_MAX}.Add({.health = 1}).health, INT_MIN);
    // The product wraps before the division: 1,500,000 * 2000 = 3,000,000,000 becomes
    // -1,294,967,296, and dividing by 1000 drops the rest.
    EXPECT_EQ(Stats{.health = 1'500'000}.MultiplyByPower(2000, 1000).health, -1'294'967);
    EXPECT_EQ(Stats{.health = -7}.MultiplyByPower(1, 2).health, -3);
    // The true quotient does not fit an int. The result wraps back to INT_MIN, and a divisor of 0
    // on the next line gives 0 instead of failing.
    EXPECT_EQ(Stats{.health = INT_MIN}.MultiplyByPower(1, -1).health, INT_MIN);
    EXPECT_EQ(counting.MultiplyByPower(5, 0).health, 0);
}

TEST(StatsTest, TheServersEqualityHashAndTextLeaveFieldsOut) {
    // Equals compares only the first four fields, while the operator on the next line compares
    // them all.
    EXPECT_TRUE(counting.Equals({1, 2, 3, 4}));
    EXPECT_NE(counting, (Stats{1, 2, 3, 4}));
    // Each field is a bit of its own, so the hash shows which ones took part. The missing 32 is
    // the sixth field.
    EXPECT_EQ((Stats{1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384}).GetHashCode(), 0x7FFF - 32);
    EXPECT_EQ(counting.ToString(), "h:1 s:2 a:3 d:4 w:12-13 ws:14 b:5 m:7 cc:8 cd:9 dodge:10 r:11");
}

TEST(CombatModifierStatsTest, AdjustsWithResistanceAndClamps) {
    using M = CombatModifierStats;
    // A modifier is clamped before resistance weakens it: -3000 becomes -1000, half of that is
    // resisted, and 100 damage drops to 50 instead of 0. Resistance weakens a slowdown, so -600 at
    // 500 leaves 1000 - 300 = 700, but it spares a speed or damage bonus. Chances end between 0
    // and 1000. INT32_MAX + 1 wraps to a negative number first and so ends at 0.
    const struct {
        M modifier;
        // A pointer to the method lets one table cover all the adjusters.
        int (M::*adjust)(int) const;
        int input;
        int expected;
    } cases[] = {
        {{.damageTaken = -3000}, &M::AdjustDamageTaken, 100, 0},
        {{.damageTaken = -3000, .modifierResistance = 500}, &M::AdjustDamageTaken, 100, 50},
        {{.damageTaken = 500, .modifierResistance = -200}, &M::AdjustDamageTaken, 100, 150},
        {{.damage = -1500}, &M::AdjustDamage, 100, 0},
        {{.damage = 500, .modifierResistance = 1000}, &M::AdjustDamage, 1'000'000'000, 1'500'000'000},
        {{.speed = -600, .modifierResistance = 500}, &M::AdjustSpeedRate, 1000, 700},
        {{.speed = 2000, .modifierResistance = 500}, &M::AdjustSpeedRate, 1000, 3000},
        {{.dodgeChance = 200}, &M::AdjustDodgeChance, 950, 1000},
        {{.blockChance = -300}, &M::AdjustBlockChance, 100, 0},
        {{.criticalChance = 30}, &M::AdjustCriticalChance, 100, 130},
        {{.missChance = 200, .modifierResistance = 750}, &M::AdjustMissChance, 100, 150},
        {{.modifierResistance = 1000}, &M::AdjustKnockbackByResistance, 300, 0},
        {{.modifierResistance = 1000}, &M::AdjustKnockbackByResistance, -300, -300},
        {{.knockback = 400}, &M::AdjustAttackKnockback, 900, 1000},
        {{.dodgeChance = INT32_MAX}, &M::AdjustDodgeChance, 1, 0},
        {{.modifierResistance = INT32_MIN}, &M::AdjustKnockbackByResistance, 300, 0},
    };
    for (const auto& test : cases)
        EXPECT_EQ((test.modifier.*test.adjust)(test.input), test.expected) << "case " << &test - cases;
    constexpr M some{1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(some.Add(some), (M{2, 4, 6, 8, 10, 12, 14, 16, 18}));
}

class StatsCalculatorTest : public GameDataFixture {
protected:
    StatsCalculatorTest() {
        using enum PowerCurveType;
        // Curves have values only at the levels added here. Ratings are given at both ends of the
        // level range, 1 and 20.
        AddPoint(Stats_Ratings, 1, 10'000);
        AddPoint(Stats_Ratings, 20, 20'000);
        AddPoint(Stats_Attack, 1, 5000);
        AddPoint(Stats_Defense, 1, 2500);
        AddPoint(Stats_CritBonus, 1, 2000);
        AddPoint(Stats_Power, 1, 1000);
        AddPoint(Mob, 35, 3000);
        Publish();
    }

    StatsCalculator calculator{provider};
};

TEST_F(StatsCalculatorTest, RatingsReadTheirCurvesAtTheClampedLevel) {
    // A rating becomes rating * 10,000 / curve value, so 7 attack gives 70,000 / 5000 = 14.
    // Critical damage adds 500 to its 35.
    const Stats stats{.speed = -1500,
                      .attack = 7,
                      .defense = 7,
                      .criticalChance = 1200,
                      .criticalDamage = 7,
                      .dodgeChance = 1200,
                      .power = 7};
    EXPECT_EQ(calculator.GetCriticalChance(stats, 0), 1200);
    // Level 35 is read as 20, where the curve has doubled and 1200 is worth 600. Level 0 is read
    // as 1, and level 10 has no point, which gives 0.
    EXPECT_EQ(calculator.GetCriticalChance(stats, 35), 600);
    EXPECT_EQ(calculator.GetCriticalChance(stats, 10), 0);
    // Dodge stops at 900 and speed at 900 either way, while critical chance above passes 1000.
    EXPECT_EQ(calculator.GetDodgeChance(stats, 1), 900);
    EXPECT_EQ(calculator.GetSpeedMultiplier(stats, 1), -900);
    EXPECT_EQ(calculator.GetWeaponDamageMultiplier(stats, 1), 14);
    EXPECT_EQ(calculator.GetDamageReductionByDefense(stats, 1), 28);
    EXPECT_EQ(calculator.GetCriticalDamage(stats, 1), 535);
    EXPECT_EQ(calculator.GetPowerDamageMultiplier(stats, 1), 70);

    MobBlueprint mob;
    mob.stats.health = 10;
    // Mobs are not held to level 20: the point at 35 applies, and 10 * 3000 / 1000 = 30.
    EXPECT_EQ(MobStatsCalculator(provider).GetMobStats(mob, 35).health, 30);
}

TEST_F(StatsCalculatorTest, SpeedAndStrength) {
    const Stats stats{.health = 100,
                      .speed = 250,
                      .attack = 250,
                      .defense = 50,
                      .criticalChance = 200,
                      .dodgeChance = 500,
                      .weaponMinDamage = 10,
                      .weaponMaxDamage = 30,
                      .weaponBaseSpeed = 5000};
    EXPECT_EQ(calculator.GetInitiativePerTick(stats, 1), 250);
    // A speed of 250 per thousand makes attacks 1.25 times as fast, so 5 seconds become 4.
    EXPECT_EQ(calculator.GetDisplayWeaponSecondsPerAttack(stats, 1), 4.0);
    EXPECT_DOUBLE_EQ(calculator.GetDisplayUnitStrength(stats, 1), 198);
    // -37 per thousand is -3.7 percent, cut toward zero to a whole number.
    EXPECT_EQ(calculator.GetDisplaySpeedMultiplierPercentage({.speed = -37}, 1), -3.0);
    // Without a weapon speed there is no attack rate, so initiative and strength are 0.
    EXPECT_EQ(calculator.GetInitiativePerTick({}, 1), 0);
    EXPECT_EQ(calculator.GetDisplayUnitStrength({.health = 5, .weaponMaxDamage = 3}, 1), 0.0);
}

TEST_F(StatsCalculatorTest, AHeroSumsBaseStatsItemsAndEveryReachedSetBonus) {
    auto& base = Add<BaseStatsBlueprint>();
    base.level = 3;
    base.stats.health = 1000;
    auto& piece = Add<ItemBlueprint>(1);
    piece.category = InventoryCategory::EquipmentItem;
    piece.stats.health = 1;
    piece.setId = 1;
    auto& set = Add<ItemSetBlueprint>(1);
    set.bonusCount = {2, 4};
    set.bonusModifiers = {1, 2};
    Add<ItemModifierBlueprint>(1).stats.health = 10;
    Add<ItemModifierBlueprint>(2).stats.health = 100;
    Publish();

    EquippedItems worn;
    // Each pass checks before it adds a piece, so the first wears none. Two pieces give 1000 + 2 +
    // 10 = 1012, and four give 1000 + 4 + 10 + 100 = 1114, as a later bonus adds to the earlier
    // one. Copies of one item all count toward the set.
    for (const int health : {1000, 1001, 1012, 1013, 1114}) {
        EXPECT_EQ(calculator.CalculateHeroStats(HeroClass::Warrior, 3, worn),
                  (Stats{.health = health, .weaponMinDamage = 1, .weaponMaxDamage = 2, .weaponBaseSpeed = 5000}));
        worn.items.push_back(InventoryItem::CreateFromBlueprint(piece, 1, Rarity::Common, 0));
    }
}

} // namespace

} // namespace tolvaris
