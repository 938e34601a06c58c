/*
 * Checks how loot tables, encounters, quests, trades and idle play turn into rewards, down to the
 * order in which random numbers are drawn. Most drawing tests use two generators with the same
 * seed: the code under test draws from one, and the test draws from the other to predict the
 * result. The two must stay in step, so each draw by the code needs a matching draw or skip on the
 * twin. An extra, missing or reordered draw shifts the values after it and shows up as a mismatch.
 */
#include "GameDataFixture.h"
#include "domain/idle/IdleEvaluator.h"
#include "domain/random/SeededRandom.h"
#include "domain/rewards/LootTableEvaluator.h"
#include "domain/rewards/RewardBuilder.h"

#include <cmath>
#include <limits>
#include <optional>

namespace tolvaris {

namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

class RewardsTest : public GameDataFixture {
protected:
    // The members below are initialized before this body runs, so ore and sword can already be
    // filled in here. Publish comes last, once the shared records and settings are in place.
    RewardsTest() {
        ore.stackSize = 10;
        sword.rarities = {Rarity::Uncommon};
        AddConfig(ConfigBlueprint::Loot_XpLevelScale, {1000, 900, 800, 500});
        AddConfig(ConfigBlueprint::Loot_XpPerEncounterLevel, {20});
        Publish();
    }

    /// A table that always picks its one entry once.
    LootTableEntryBlueprint& AddTable(int id) {
        // The position in the weights is the number of picks: weight 0 for no pick and 1 for one
        // pick.
        Add<LootTableBlueprint>(id).numItemsWeights = {0, 1};
        auto& entry = Add<LootTableEntryBlueprint>();
        entry.lootTableId = id;
        entry.weight = entry.minAmount = entry.maxAmount = 1;
        return entry;
    }

    /// A list of ore stacks, in which -1 stands for a sword.
    InventoryItemList Items(const std::vector<std::int64_t>& counts) const {
        // A sword gets the count -1 as well, so that Counts can show where it ended up among the
        // stacks.
        InventoryItemList items;
        for (const auto count : counts) {
            items.push_back(count < 0 ? RewardCollection::BuildRewardItem(1, sword)
                                      : RewardCollection::BuildRewardStackItem(0, ore));
            items.back()->count = count;
        }
        return items;
    }

    static std::vector<std::int64_t> Counts(const InventoryItemList& items) {
        std::vector<std::int64_t> counts;
        for (const auto& item : items)
            counts.push_back(item->count);
        return counts;
    }

    // Discards draws whose results are not checked but which the code under test has made.
    void SkipOnTwin(int draws) {
        for (int i = 0; i < draws; ++i)
            twin.Next();
    }

    StackItemBlueprint& ore = Add<StackItemBlueprint>(1);
    ItemBlueprint& sword = Add<ItemBlueprint>(1);
    // Must stay above the builder, which is constructed from it.
    LootTableEvaluator loot{provider};
    RewardBuilder builder{provider, loot};
    SeededRandom random{5};
    /// Predicts the draws of `random`.
    SeededRandom twin{5};
};

TEST_F(RewardsTest, EquipmentDrawsPicksEntryModifierAndSeedInThatOrder) {
    // Only modifiers 1 and 3 allow Rare, so the modifier draw chooses between two, and modifier 2
    // must not appear.
    sword.possibleModifiers = {1, 2, 3};
    Add<ItemModifierBlueprint>(1).rarities = {Rarity::Rare};
    Add<ItemModifierBlueprint>(2).rarities = {Rarity::Common};
    Add<ItemModifierBlueprint>(3).rarities = {Rarity::Common, Rarity::Rare};
    auto& entry = AddTable(1);
    entry.item = 1;
    entry.generatedItemRarity = Rarity::Rare;
    Publish();

    for (int roll = 0; roll < 10; ++roll) {
        const auto item = loot.Roll(1, random, 17).at(0);
        // Skips the draws for the number of picks and for the entry. Both are made even though the
        // table leaves no choice, and equipment has no draw for an amount.
        SkipOnTwin(2);
        EXPECT_EQ(item->modifierId, twin.Next() % 2 == 0 ? 1 : 3);
        EXPECT_EQ(item->seed, twin.Next());
        EXPECT_EQ(item->requiredLevel, 17);
        EXPECT_EQ(item->rarity, Rarity::Rare);
    }

    // With a required level of its own the sword counts as unique: it keeps level 4 and its own
    // first rarity, and no modifier is drawn, so the seed follows directly after the two skipped
    // draws.
    sword.requiredLevel = 4;
    const auto unique = loot.Roll(1, random, 17).at(0);
    SkipOnTwin(2);
    EXPECT_EQ(unique->seed, twin.Next());
    EXPECT_EQ(unique->requiredLevel, 4);
    EXPECT_EQ(unique->rarity, Rarity::Uncommon);
}

TEST_F(RewardsTest, ABrokenOrCircularTableIsNamed) {
    // Table 1 leads to table 2, whose entry gives nothing, so the error names the inner table and
    // not the one rolled. Table 3 refers to itself, and table 9 does not exist.
    AddTable(1).lootTableReference = 2;
    AddTable(2);
    AddTable(3).lootTableReference = 3;
    Publish();
    EXPECT_THAT([&] { loot.Roll(1, random, 7); }, ThrowsMessage<LootTableError>("Loot table 2, level 7"));
    EXPECT_THAT([&] { loot.Roll(3, random, 7); }, ThrowsMessage<LootTableError>("Loot table 3, level 7"));
    EXPECT_THAT([&] { loot.Roll(9, random, 7); }, ThrowsMessage<LootTableError>("Loot table 9, level 7"));
}

TEST_F(RewardsTest, AnEncounterDrawsLootThenGoldThenGems) {
    auto& outer = AddTable(1);
    outer.lootTableReference = 2;
    outer.minAmount = outer.maxAmount = 2;
    auto& inner = AddTable(2);
    inner.stackItem = 1;
    inner.minAmount = inner.maxAmount = 7;
    Add<EnemyEncounterBlueprint>(1).lootTables = {1};
    AddConfig("vantorellia.gems", {3, 9}).ids = {1};
    Publish();

    const RewardCollection reward = builder.BuildReward(1, 100, 130, random);
    // A table costs three draws here: number of picks, entry and amount. The outer table takes 3
    // and rolls the inner one twice, which adds 2 * 3, making 9.
    SkipOnTwin(9);
    // Stored before the expectations below because gold is drawn before gems. At level 100 it lies
    // between 0 and 100, as the bound is exclusive.
    const int gold = twin.Next(101);
    // Two rolls of 7 ore make 14, packed into stacks of at most 10.
    EXPECT_THAT(Counts(reward.items), ElementsAre(10, 4));
    // 100 levels at 20 each give 2000 experience, which the last scale entry, 500 per thousand,
    // halves.
    EXPECT_THAT(reward.progression, ElementsAre(ProgressionReward{ProgressionType::Hero, 1000}));
    EXPECT_THAT(reward.currencies, ElementsAre(CurrencyReward{1, gold}, CurrencyReward{2, 3 + twin.Next() % 7}));

    // Encounter 2 has neither a record nor gems. At level 0 the gold draw is still made, but it
    // can only give 0, and amounts of 0 are left out.
    const RewardCollection nothing = builder.BuildReward(2, 0, 1, random);
    SkipOnTwin(1);
    EXPECT_TRUE(nothing.currencies.empty() && nothing.progression.empty());
    EXPECT_EQ(random.Next(), twin.Next());
}

// The values are a lowest and a highest amount, both included. {5, 5} spans one amount and still
// draws, {7, 5} spans none and gives 7 without a draw, and a highest amount of 0 or an empty list
// gives no gems.
TEST_F(RewardsTest, OneEncounterAddsGemsDrawingOnlyOverAPositiveRange) {
    auto& gems = AddConfig("vantorellia.gems", {});
    gems.ids = {4};
    const struct {
        std::vector<int> values;
        std::optional<int> amount;
        int draws;
    } cases[] = {{{5, 5}, 5, 1}, {{7, 5}, 7, 0}, {{3, 0}, std::nullopt, 0}, {{}, std::nullopt, 0}};
    for (const auto& test : cases) {
        gems.values = test.values;
        Publish();
        const RewardCollection reward = builder.BuildReward(4, 0, 0, random);
        // The extra 1 is the gold draw, which comes before the gems even at level 0.
        SkipOnTwin(1 + test.draws);
        ASSERT_EQ(reward.currencies.size(), test.amount ? 1u : 0u);
        if (test.amount)
            EXPECT_EQ(reward.currencies[0], (CurrencyReward{CurrencyBlueprint::Gems, *test.amount}));
        EXPECT_EQ(random.Next(), twin.Next()) << "case " << &test - cases;
    }
    EXPECT_TRUE(builder.BuildReward(5, 0, 0, random).currencies.empty());
}

TEST_F(RewardsTest, ATableDrawsItsCountsEvenWhenTheyAddNothing) {
    // All the weight is on zero picks, so a roll stops after its first draw.
    Add<LootTableBlueprint>(1).numItemsWeights = {1, 0, 0};
    auto& nested = AddTable(2);
    nested.lootTableReference = 1;
    nested.minAmount = nested.maxAmount = 0;
    auto& stack = AddTable(3);
    stack.stackItem = 1;
    stack.minAmount = 2;
    stack.maxAmount = 4;
    Publish();

    EXPECT_TRUE(loot.Roll(1, random, 1).empty());
    SkipOnTwin(1);
    EXPECT_TRUE(loot.Roll(2, random, 1).empty());
    // The nested table is rolled zero times, but the outer one has already drawn its number of
    // picks, its entry and the amount 0.
    SkipOnTwin(3);
    EXPECT_EQ(random.Next(), twin.Next());
    for (int roll = 0; roll < 20; ++roll) {
        SkipOnTwin(2);
        // The upper bound of the draw is exclusive, so 5 allows the maximum amount of 4.
        EXPECT_EQ(loot.Roll(3, random, 1).at(0)->count, twin.Next(2, 5));
    }
}

TEST_F(RewardsTest, StacksArePackedUnlessTheyAreInOrderOrCannotBe) {
    using List = std::vector<std::int64_t>;
    constexpr std::int64_t huge = 4'294'967'296;
    // Repacked stacks move behind the other items: 7, sword, 7 becomes sword, 10, 4. A list that
    // is already packed keeps its order, empty stacks vanish, and a count beyond 32 bits leaves
    // the whole list as it was.
    const std::pair<List, List> cases[] = {
        {{7, -1, 7}, {-1, 10, 4}}, {{10, -1, 4}, {10, -1, 4}}, {{12}, {10, 2}}, {{0, 0}, {}}, {{5, huge}, {5, huge}},
    };
    for (const auto& [before, after] : cases) {
        auto items = Items(before);
        builder.CombineStackItems(items);
        EXPECT_EQ(Counts(items), after);
    }

    // A stack size of 0 gives nothing to pack by, so the stacks stay apart.
    ore.stackSize = 0;
    auto items = Items({3, 4});
    builder.CombineStackItems(items);
    EXPECT_THAT(Counts(items), ElementsAre(3, 4));
}

TEST_F(RewardsTest, MergingKeepsToTheItemLimitAndSumsAmounts) {
    RewardCollection total{Items({-1, 6}), {{1, 5}}, {}};
    const RewardCollection more{Items({-1, 7}), {{1, 2}, {2, 3}}, {{ProgressionType::Hero, 4}}};
    // The list already holds its limit of two items, so the second sword finds no room and the ore
    // ends as one full stack. The limit does not touch the amounts: currency 1 grows as 5 + 2 + 2
    // = 9.
    total.AddIntoThis(more, 2, builder);
    total.AddIntoThis(more, 2, builder);
    EXPECT_THAT(Counts(total.items), ElementsAre(-1, 10));
    EXPECT_THAT(total.currencies, ElementsAre(CurrencyReward{1, 9}, CurrencyReward{2, 6}));
    EXPECT_EQ(total.progression.at(0).amount, 8);
}

TEST_F(RewardsTest, AQuestGivesWhatTheClassCanWearAndAnEmptyItemForAMissingOne) {
    sword.specialProperty = ItemSpecialProperty::TwoHandedSword;
    QuestBlueprint quest;
    quest.level = 6;
    quest.rewardItems = {1, 99};
    EXPECT_EQ(RewardCollection::BuildRewardFromQuest(quest, provider, HeroClass::Warrior).items.at(0)->requiredLevel,
              6);
    // A mage cannot wear the two-handed sword, so it is dropped. The one item left stands for the
    // unknown id 99, and its rarity None marks it as empty.
    const auto forMage = RewardCollection::BuildRewardFromQuest(quest, provider, HeroClass::Mage).items;
    ASSERT_EQ(forMage.size(), 1u);
    EXPECT_EQ(forMage[0]->rarity, Rarity::None);

    sword.rarities.clear();
    EXPECT_THROW(RewardCollection::BuildRewardItem(1, sword), IndexOutOfRangeError);
    // A default blueprint counts as missing, so its Epic rarity is ignored.
    ItemBlueprint missing;
    missing.rarities = {Rarity::Epic};
    EXPECT_EQ(RewardCollection::BuildRewardItem(1, missing)->rarity, Rarity::None);
}

TEST_F(RewardsTest, ATradeGivesThePairsThatBothListsHold) {
    TradeEntryBlueprint trade;
    trade.itemGainIds = {1};
    // The second ore id has no amount and the second currency amount has no id, so neither gives
    // anything.
    trade.stackItemGainIds = {1, 1};
    trade.stackItemGainAmount = {3};
    trade.currencyGainIds = {2};
    trade.currencyGainAmount = {8, 9};
    const auto reward = RewardCollection::BuildRewardFromTradeEntry(trade, provider);
    EXPECT_THAT(Counts(reward.items), ElementsAre(1, 3));
    EXPECT_THAT(reward.currencies, ElementsAre(CurrencyReward{2, 8}));
}

TEST_F(RewardsTest, IdlePlayFightsAtEachIntervalFromOneGenerator) {
    const IdleEvaluator idle(builder);
    const std::vector<PossibleEncounter> encounters{{1, 3, 1}, {2, 3, 2}};
    // Only the low 32 bits of the seed count, so this equals the twin's seed of 5. An hour at 600
    // seconds gives six events, the last exactly at the end.
    const auto events = idle.Evaluate(3600, 5 + (std::int64_t{1} << 32), 600, encounters, 1);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events.back().timeOffset, 3600);
    for (const IdleEvent& event : events) {
        // The weights 1 and 2 add up to 3, so a draw of 0 picks the first encounter and 1 or 2 the
        // second. The gold draw follows at level 3, and a 0 there leaves the event without
        // currency.
        EXPECT_EQ(event.encounterId, twin.Next(3) < 1 ? 1 : 2);
        EXPECT_EQ(event.loot.currencies.empty(), twin.Next(4) == 0);
    }

    EXPECT_TRUE(idle.Evaluate(599, 5, 600, encounters, 1).empty());
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // A negative endless span simply has no events, while a positive one or NaN is refused.
    EXPECT_TRUE(idle.Evaluate(-infinity, 5, 600, encounters, 1).empty());
    for (const double never : {infinity, std::nan("")})
        EXPECT_THROW(idle.Evaluate(never, 5, 600, encounters, 1), ArgumentError);
    EXPECT_THROW(idle.Evaluate(10, 5, 0, encounters, 1), ArgumentError);
    EXPECT_THROW(idle.Evaluate(10, 5, 1, {{1, 3, 0}}, 1), InvalidOperationError);
    // The weights are summed even for a span of 0, which has no event to draw for.
    EXPECT_THROW(idle.Evaluate(0, 5, 1, {{1, 3, INT32_MAX}, {2, 3, 1}}, 1), OverflowError);
}

} // namespace

} // namespace tolvaris
