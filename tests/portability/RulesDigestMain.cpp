// Runs the rules that must match the server on seeded input, and prints one digest per family of rules.
// Every compiler and CPU must print the same.

#include "combat/CombatRunner.h"
#include "domain/Blueprints.h"
#include "domain/items/EvaluatedItem.h"
#include "domain/items/ItemEvaluator.h"
#include "domain/movement/MovementSegment.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/random/SeededRandom.h"
#include "domain/rewards/LootTableEvaluator.h"
#include "domain/stats/StatsCalculator.h"

#include <fmt/format.h>

#include <bit>

namespace tolvaris {
namespace {

/// Every category of the made-up game data has the ids 1 to this.
constexpr int RecordCount = 40;
constexpr int MaxLevel = 20;
// Items, loot and movement each take this many rounds; fights take a quarter, 500.
constexpr int Samples = 2000;

/// FNV-1a over 64-bit words.
class Digest {
public:
    // The XOR comes before the multiplication, so the order of the words counts: 1 then 2 gives
    // another digest than 2 then 1. The arithmetic is unsigned because it is meant to wrap modulo
    // 2^64, which signed overflow may not do.
    void Add(std::int64_t word) { value = (value ^ static_cast<std::uint64_t>(word)) * 0x100000001b3; }
    // Takes the exact bits, so a difference in the last place of a result changes the digest, and
    // so does 0.0 against -0.0.
    void AddReal(double number) { Add(std::bit_cast<std::int64_t>(number)); }

    void AddVector(Vector3f vector) {
        // Widening a float to double is exact, so no difference between two floats is lost here.
        for (const float component : {vector.x, vector.y, vector.z})
            AddReal(component);
    }

    void Print(std::string_view name) const { fmt::print("{} {:016x}\n", name, value); }

private:
    std::uint64_t value = 0xcbf29ce484222325;
};

/// Draws test input. No two draws are arguments of one call, whose order would be the compiler's choice.
class Dice {
public:
    /// Both ends are included.
    template <class T = int>
    T Between(int min, int max) {
        // Next leaves out its upper end: Between(1, 7) calls Next(1, 8). `max` must stay below
        // INT32_MAX or the sum overflows, so the wide draw in Rating goes to Next directly.
        return static_cast<T>(random.Next(min, max + 1));
    }

    std::int64_t AnyId() { return Between(1, RecordCount); }
    int Level() { return Between(1, MaxLevel); }
    /// Now and then large enough to make the formulas wrap.
    int Rating() { return Between(0, 40) == 0 ? random.Next(INT32_MIN, INT32_MAX) : Between(-10, 120); }
    // Braces fix the order of evaluation from left to right, so x is drawn first on every
    // compiler. Parentheses would not promise that.
    Vector3f Point() { return {Coordinate(), Coordinate(), Coordinate()}; }

    Stats AnyStats() {
        // The values go to the fields of Stats by position. Adding, removing or moving a draw
        // shifts the random stream and so changes the input of everything drawn later.
        return {Between(200, 2000),
                Rating(),
                Rating(),
                Rating(),
                Between(0, 30),
                Between(0, 400),
                Between(0, 200),
                Rating(),
                Rating(),
                Rating(),
                Rating(),
                Between(1, 30),
                Between(30, 80),
                Between(1000, 5000),
                Rating()};
    }

    CombatModifierStats AnyModifier() {
        return {Shift(), Shift(), Shift(), Shift(), Shift(), Shift(), Shift(), Shift(), Between(0, 1100)};
    }

    InventoryItemPtr AnyItem() {
        // Blueprint and modifier are drawn independently, so an item may carry a modifier that its
        // blueprint does not list.
        return std::make_shared<InventoryItem>(InventoryItem{.requiredLevel = Level(),
                                                             .category = InventoryCategory::EquipmentItem,
                                                             .rarity = Between<Rarity>(1, 7),
                                                             .blueprintId = AnyId(),
                                                             .modifierId = AnyId()});
    }

    // The fixed seed makes runs repeatable. It is public because fights take their seeds from it
    // and loot rolls are handed it.
    SeededRandom random{2024};

private:
    int Shift() { return Between(-300, 300); }
    // Whole numbers up to 5,000,000 are exact in a float, so only the division rounds. Coordinates
    // reach about 501.4 either way, mostly with fractions that have no exact binary form.
    float Coordinate() { return static_cast<float>(Between(-5'000'000, 5'000'000)) / 9973.0f; }
};

void AddCurvesAndConfigs(BlueprintCollection& data, Dice& dice) {
    std::int64_t id = 0;
    // Each type gets the keys 0 to MaxLevel, 21 records, so type 1 has the ids 1 to 21 and type 2
    // starts at 22. An enumerator placed after Stats_Power would get no curve.
    for (int type = 1; type <= static_cast<int>(PowerCurveType::Stats_Power); ++type)
        for (int key = 0; key <= MaxLevel; ++key)
            data.Add(PowerCurveBlueprint{{++id}, static_cast<PowerCurveType>(type), key, dice.Between(1000, 4000)});
    using Config = ConfigBlueprint;
    for (const auto key : {Config::Budget_HealthPerPoint, Config::Budget_AttackPerPoint, Config::Budget_StatPerPoint,
                           Config::Budget_CritDmgPerPoint, Config::Budget_PowerPerPoint})
        data.Add(Config{{++id}, std::string(key), {dice.Between(20, 400)}});
}

// The buff, the logic step and the skill share one id. Their links to other records are drawn from
// the full id range and may name records not added yet, which works because the provider is built
// only once the data is complete.
void AddSkill(BlueprintCollection& data, Dice& dice, std::int64_t id) {
    CombatBuffBlueprint buff{{id}};
    buff.logic = dice.Between<BuffLogicType>(0, 4);
    buff.scalingType = dice.Between<SkillScalingType>(0, 2);
    buff.duration = dice.Between(-1, 4);
    buff.power = {dice.Between(1, 6), dice.Between(10, 90)};
    buff.modifier = dice.AnyModifier();
    data.Add(buff);

    CombatSkillLogicBlueprint step{{id}};
    // One step in three applies a buff; the others deal direct damage.
    step.logic = dice.Between(0, 2) == 0 ? SkillLogic::ApplyBuff : SkillLogic::DirectDamage;
    step.targeting = dice.Between<TargetingLogic>(1, 26);
    step.scalingType = dice.Between<SkillScalingType>(0, 2);
    step.power = {dice.Between(20, 300), dice.Between(300, 400)};
    step.ids = {dice.AnyId()};
    step.startGroup = dice.Between<bool>(0, 1);
    // A single draw serves all four coefficients.
    step.critCoefficient = step.missCoefficient = step.dodgeCoefficient = step.blockCoefficient = dice.Between(0, 1500);
    step.knockback = dice.Between(-200, 300);
    data.Add(step);

    CombatSkillBlueprint skill{{id}};
    skill.sliceCount = dice.Between(1, 3);
    skill.cooldown = dice.Between(0, 3);
    skill.logicBlueprintIds = {dice.AnyId(), dice.AnyId(), dice.AnyId()};
    data.Add(skill);
}

void AddItemAndLoot(BlueprintCollection& data, Dice& dice, std::int64_t id) {
    const std::vector rarities = {Rarity::Common, Rarity::Rare, Rarity::Epic};
    data.Add(ItemModifierBlueprint{{id}, "", rarities, dice.AnyStats(), PowerCurveType::ItemLevel});

    ItemBlueprint item{{id}};
    item.rarities = rarities;
    item.slot = dice.Between<ItemSlot>(1, 10);
    item.category = InventoryCategory::EquipmentItem;
    item.specialProperty = dice.Between<ItemSpecialProperty>(0, 12);
    item.stats = dice.AnyStats();
    // Every fourth item, ids 4, 8 and so on up to 40, has no curve, so that evaluation without one
    // is covered too.
    item.statsCurve = id % 4 == 0 ? PowerCurveType::None : PowerCurveType::ItemLevel;
    item.possibleModifiers = {dice.AnyId(), dice.AnyId()};
    data.Add(item);

    // The middle number starts at 1, so the three are never all zero.
    data.Add(LootTableBlueprint{{id}, "", {dice.Between(0, 50), dice.Between(1, 50), dice.Between(0, 50)}});
    for (int i = 0; i < 3; ++i) {
        // Three ids per table without overlap: table 1 owns 3 to 5, table 2 owns 6 to 8.
        LootTableEntryBlueprint entry{{id * 3 + i}, id};
        entry.item = dice.AnyId();
        entry.generatedItemRarity = Rarity::Rare;
        entry.maxLevel = MaxLevel;
        entry.minAmount = entry.maxAmount = 1;
        entry.weight = dice.Between(1, 1000);
        data.Add(entry);
    }
}

BlueprintCollection MakeGameData(Dice& dice) {
    BlueprintCollection data;
    AddCurvesAndConfigs(data, dice);
    // The order of these calls is part of the input: swapping them hands the same random numbers
    // to other fields.
    for (std::int64_t id = 1; id <= RecordCount; ++id) {
        AddSkill(data, dice, id);
        AddItemAndLoot(data, dice, id);
    }
    return data;
}

CombatUnitConfig MakeFighter(const IBlueprintProvider& provider, Dice& dice, CombatTeam team) {
    const HeroPublicProfile profile{.level = dice.Level(), .activeSkills = {dice.AnyId(), dice.AnyId(), dice.AnyId()}};
    auto unit = CombatSetup::CreateHeroCombatUnit(profile, 1000, dice.AnyStats(), provider, team, profile.activeSkills);
    // Set after the unit is created, so these two draws replace whatever the setup chose.
    unit.skillSelectionType = dice.Between<CombatSkillSelectionType>(0, 2);
    unit.baseModifier = dice.AnyModifier();
    return unit;
}

Digest DigestFights(const IBlueprintProvider& provider, Dice& dice) {
    Digest digest;
    const StatsCalculator calculator(provider);
    for (int fight = 0; fight < Samples / 4; ++fight) {
        std::vector<CombatUnitConfig> units;
        // Counting down to 1 with at least two fighters puts someone on both teams. With 5, the
        // odd numbers 5, 3 and 1 join TeamTwo, and 4 and 2 join TeamOne.
        for (int i = dice.Between(2, 8); i > 0; --i)
            units.push_back(MakeFighter(provider, dice, i % 2 == 0 ? CombatTeam::TeamOne : CombatTeam::TeamTwo));
        const auto setup = CombatSetup::CreateFromUnits(provider, std::move(units), "", dice.random.Next());
        const CombatEngine engine = CombatRunner::PerformFight(setup, calculator);
        // Hashing each turn, not just the outcome, also catches fights that diverge midway and
        // still end alike.
        for (const int hash : engine.context->state.turnHash)
            digest.Add(hash);
    }
    return digest;
}

Digest DigestItems(const IBlueprintProvider& provider, Dice& dice) {
    Digest digest;
    const ItemEvaluator evaluator(provider);
    const StatsCalculator calculator(provider);
    for (int i = 0; i < Samples; ++i) {
        const EvaluatedItem item = evaluator.Evaluate(dice.AnyItem());
        digest.Add(item.itemLevel);
        digest.Add(item.finalStats.GetHashCode());
        // The level is drawn in a later statement than the item, which keeps the order of the
        // draws fixed.
        digest.AddReal(calculator.GetDisplayUnitStrength(item.finalStats, dice.Level()));
    }
    return digest;
}

Digest DigestLoot(const IBlueprintProvider& provider, Dice& dice) {
    Digest digest;
    const LootTableEvaluator evaluator(provider);
    for (int i = 0; i < Samples; ++i) {
        // The 2000 rolls go round the 40 tables 50 times, with levels from 1 to 20. The modulo
        // starts at 0 while ids and levels start at 1.
        for (const auto& item : evaluator.Roll(i % RecordCount + 1, dice.random, i % MaxLevel + 1)) {
            digest.Add(item->blueprintId);
            digest.Add(item->modifierId);
            digest.Add(item->seed);
        }
    }
    return digest;
}

Digest DigestMovement(Dice& dice) {
    Digest digest;
    const DateTime start = DateTime::FromCivil(2025, 1, 1);
    for (int i = 0; i < Samples; ++i) {
        const MovementSegment segment{start, start.AddMilliseconds(dice.Between(1, 9000)), dice.Point(), dice.Point()};
        // The sample time runs from 100 ms before the start to 9000 ms after it, while the segment
        // may last just 1 ms, so times outside the segment are covered at both ends.
        const Vector3f position = segment.SamplePosition(start.AddMilliseconds(dice.Between(-100, 9000)));
        digest.AddVector(position);
        // Rounding is digested apart from the raw position, since it can differ by itself.
        digest.AddVector(position.Round());
        digest.AddReal(position.Distance(segment.to));
    }
    return digest;
}

} // namespace
} // namespace tolvaris

int main() {
    using namespace tolvaris;
    // All stages draw from this one stream, so their order matters: moving, adding or dropping a
    // stage changes the input of those after it. Separate lines of output show which family of
    // rules differs first.
    Dice dice;
    const BlueprintProvider provider(MakeGameData(dice));
    DigestFights(provider, dice).Print("fights");
    DigestItems(provider, dice).Print("items");
    DigestLoot(provider, dice).Print("loot");
    DigestMovement(dice).Print("movement");
}
