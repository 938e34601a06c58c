/*
 * Checks how the provider indexes published game data and how a dynamic world object picks its
 * content over time. Tests add records to the fixture's `data` and call Publish, which hands the
 * whole collection to the provider; lookups then show what was taken over. The spawn tests share
 * one instance and one spawn record, edit them in place and build a new evaluator for each
 * question.
 */
#include "GameDataFixture.h"
#include "domain/provider/DynamicSpawnEvaluator.h"

#include <climits>

namespace tolvaris {

namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;
using BlueprintProviderTest = GameDataFixture;

// An id carries its record type, so passing a mob's id where an item's is wanted must not compile.
static_assert(!std::equality_comparable_with<Id<MobBlueprint>, Id<ItemBlueprint>>);
static_assert(!std::is_convertible_v<Id<MobBlueprint>, Id<ItemBlueprint>>);

template <class T>
std::vector<std::int64_t> IdsOf(const BlueprintList<T>& records) {
    std::vector<std::int64_t> ids;
    for (const auto& record : records)
        ids.push_back(record->id);
    return ids;
}

TEST(BlueprintBaseTest, RecordsCompareByTheWrappingDifferenceOfTheirLow32Bits) {
    const auto compare = [](std::int64_t left, std::int64_t right) {
        MobBlueprint a, b;
        a.id = left;
        b.id = right;
        return a.CompareTo(b);
    };
    EXPECT_EQ(compare(1, 3), -2);
    EXPECT_EQ(compare(3, 1), 2);
    // 2^32 + 1 has the same low 32 bits as 1, so the two compare as equal although the ids differ.
    EXPECT_EQ(compare(1, (std::int64_t{1} << 32) + 1), 0);
    // INT_MIN - 1 does not fit in 32 bits and wraps round to INT_MAX, so this order is not
    // transitive over the whole range.
    EXPECT_EQ(compare(INT_MIN, 1), INT_MAX);
    EXPECT_EQ(Id<MobBlueprint>(-1).ToString(), "-1");
    EXPECT_EQ(std::int64_t{Id<MobBlueprint>(-1)}, -1);
}

TEST_F(BlueprintProviderTest, EveryCategoryFindsItsOwnRecordsAndAMissGivesADefault) {
    std::int64_t id = 0;
    // Ids run on across the categories, so each id belongs to exactly one of them. The total of 38
    // has to change whenever a category is added or removed.
    ForEachCategory([&]<class T>() { Add<T>(++id); });
    Publish();
    EXPECT_EQ(id, 38);

    id = 0;
    ForEachCategory([&]<class T>() {
        EXPECT_EQ(provider.Get<T>(++id), data.ListOf<T>().front());
        // id + 1 is the next category's record, so finding it here would mean that categories
        // share an index. A miss gives a record with id 0, not null.
        EXPECT_EQ(provider.Get<T>(id + 1)->id, 0);
    });
    EXPECT_EQ(provider.GetPowerValue(PowerCurveType::Mob, 3), 0);
    EXPECT_EQ(provider.GetBaseStats(HeroClass::Mage, 0)->id, 0);
    // The default configuration has no values, so GetValue returns its second argument.
    EXPECT_EQ(provider.GetConfig("crash.limit")->GetValue(0, 1), 1);
}

TEST_F(BlueprintProviderTest, ListsKeepArrivalOrderAndSurviveARefresh) {
    // Record 2 goes to zone 7 and the others to zone 1. All keep area 0, which therefore lists the
    // three in the order they were added.
    for (const int id : {5, 2, 9})
        Add<WorldObjectInstanceBlueprint>(id).zoneId = id == 2 ? 7 : 1;
    Publish();
    const auto before = provider.GetWorldObjectsInZone(1);
    EXPECT_THAT(IdsOf(provider.GetWorldObjectsInArea(0)), ElementsAre(5, 2, 9));

    provider.UpdateAll({});
    // A list fetched earlier keeps its records after the provider has dropped them.
    EXPECT_THAT(IdsOf(before), ElementsAre(5, 9));
    EXPECT_TRUE(provider.GetWorldObjectsInZone(1).empty());

    data.Sort();
    // Update replaces this one category, and the list for the area follows the new order of the
    // records.
    provider.Update(data.worldObjectInstances);
    EXPECT_THAT(IdsOf(provider.GetWorldObjectsInArea(0)), ElementsAre(2, 5, 9));
}

TEST_F(BlueprintProviderTest, TheFirstConfigurationOfAKeyWins) {
    AddConfig("chat.nearby_range", {4, 9});
    AddConfig("chat.nearby_range", {1, 1, 1});
    Publish();
    const auto config = provider.GetConfig("chat.nearby_range");
    EXPECT_EQ(config->GetValue(1, 0), 9);
    // Index 2 exists only in the second record, so getting the fallback 35 shows that the two are
    // not merged.
    EXPECT_EQ(config->GetValue(2, 35), 35);
    EXPECT_EQ(config->GetValue(-1, 7), 7);
}

TEST_F(BlueprintProviderTest, ADuplicateLeavesAllOldDataInPlace) {
    Add<ItemBlueprint>(1).name = "old";
    Publish();

    data = {};
    Add<ItemBlueprint>(1).name = "new";
    Add<MobBlueprint>(7);
    Add<MobBlueprint>(7);
    // The item "new" is valid, but the duplicate mob makes the whole update fail, so a reader
    // never sees half of it.
    EXPECT_THROW(Publish(), DuplicateKeyError);

    data.mobs.clear();
    AddPoint(PowerCurveType::Mob, 1, 10);
    AddPoint(PowerCurveType::Mob, 1, 20);
    // These points have different ids but the same type and key, which is refused as well.
    EXPECT_THROW(Publish(), DuplicateKeyError);

    EXPECT_EQ(provider.Get<ItemBlueprint>(1)->name, "old");
    EXPECT_EQ(provider.Blueprints().items.front()->name, "old");
    EXPECT_EQ(provider.GetPowerValue(PowerCurveType::Mob, 1), 0);
}

TEST_F(BlueprintProviderTest, TheFirstDuplicateInCollectionOrderIsReported) {
    // Mobs come before power curves, and base stats before mobs; a category's ids before its keys.
    Add<MobBlueprint>(7);
    Add<MobBlueprint>(7);
    AddPoint(PowerCurveType::Mob, 1, 10);
    AddPoint(PowerCurveType::Mob, 1, 20);
    EXPECT_THAT([&] { Publish(); }, ThrowsMessage<DuplicateKeyError>(testing::StartsWith("MobBlueprint (7)")));

    Add<BaseStatsBlueprint>(3);
    // Both records have the default class and level, so the second, with id 4, is the one
    // reported.
    Add<BaseStatsBlueprint>(4);
    EXPECT_THAT([&] { Publish(); }, ThrowsMessage<DuplicateKeyError>(testing::StartsWith("BaseStatsBlueprint (4)")));

    // Level 2 gives this record a key of its own, so only its id 3 clashes. That is reported ahead
    // of the key clash of 3 and 4.
    Add<BaseStatsBlueprint>(3).level = 2;
    EXPECT_THAT([&] { Publish(); }, ThrowsMessage<DuplicateKeyError>(testing::StartsWith("BaseStatsBlueprint (3)")));
}

class DynamicSpawnTest : public GameDataFixture {
protected:
    DynamicSpawnTest() {
        instance.seed = 250;
        // Kind 10 points to spawn record 1, which chooses among kinds 11 to 13; each of those
        // names the content record behind it.
        instance.blueprintId = AddKind(10, WorldObjectContentType::Dynamic, 1);
        spawn.duration = 3600;
        spawn.inactiveMinDuration = 600;
        spawn.inactiveMaxDuration = 1200;
        spawn.contentWeights = {1, 0, 1};
        spawn.content = {AddKind(11, WorldObjectContentType::Message, 1),
                         AddKind(12, WorldObjectContentType::Gather, 4),
                         AddKind(13, WorldObjectContentType::Vendor, 1)};
        Add<GatherBlueprint>(4);
        Publish();
    }

    Id<WorldObjectBlueprint> AddKind(int id, WorldObjectContentType type, int content) {
        auto& kind = Add<WorldObjectBlueprint>(id);
        kind.contentType = type;
        kind.contentBlueprintId = content;
        return id;
    }

    DynamicSpawnEvaluator Evaluator() const { return {instance, data.dynamicSpawns.front()}; }
    // The seed of 250 seconds shifts the start of cycle 0, so After(0) is that start. Changing the
    // seed in a test does not move these times.
    static DateTime After(double seconds) { return DateTime::FromCivil(2020, 1, 1).AddSeconds(250 + seconds); }

    // Both initialisers run before the constructor's body, which uses them. They refer to records
    // held by pointer, so they stay valid while the lists grow.
    WorldObjectInstanceBlueprint& instance = Add<WorldObjectInstanceBlueprint>(1);
    DynamicSpawnBlueprint& spawn = Add<DynamicSpawnBlueprint>(1);
};

TEST_F(DynamicSpawnTest, ACycleIsActiveAndThenInactive) {
    EXPECT_EQ(Evaluator().GetCycle(After(3650)), 1);
    EXPECT_EQ(Evaluator().GetCycle(After(-3650)), 1);
    EXPECT_EQ(Evaluator().GetInactiveDuration(After(3650)), 912);
    EXPECT_EQ(Evaluator().GetContent(After(3650), 77), 12);
    // Cycle 1 starts at 3600 and is active for 3600 - 912 = 2688 seconds; 50 of them have passed,
    // which leaves 2638. At 7100 it is 3500 - 2688 = 812 seconds past the end.
    EXPECT_DOUBLE_EQ(Evaluator().GetTimeInSecondsUntilInactive(After(3650)), 2638);
    EXPECT_DOUBLE_EQ(Evaluator().GetTimeInSecondsUntilInactive(After(7100)), -812);
    EXPECT_TRUE(Evaluator().IsActive(After(3650)));
    EXPECT_FALSE(Evaluator().IsActive(After(7100)));
}

TEST_F(DynamicSpawnTest, OddDataHasDefinedResults) {
    spawn.duration = 0;
    EXPECT_EQ(Evaluator().GetCycle(noon), 0);
    EXPECT_FALSE(Evaluator().IsActive(noon));
    spawn.duration = -1;
    // The quotient lies outside the range of int, and the result is fixed as INT_MIN.
    EXPECT_EQ(Evaluator().GetCycle(DateTime::MinValue()), INT_MIN);
    spawn.duration = 3600;
    instance.seed = -100;
    EXPECT_THROW(Evaluator().GetContent(noon, 0), IndexOutOfRangeError);
    instance.seed = 400'000'000'000'000;
    EXPECT_THROW(Evaluator().Reference(), OverflowError);
}

TEST_F(DynamicSpawnTest, AnInstanceGivesTheContentOfItsCycle) {
    // The lookup goes from instance 1 through kind 10 and spawn 1 to kind 12, whose content is
    // gather record 4. Asking for another type at that time gives null.
    EXPECT_EQ(provider.TryGetFromInstance<GatherBlueprint>(1, 0, After(3650))->id, 4);
    EXPECT_EQ(provider.TryGetFromInstance<MessageBlueprint>(1, 0, After(3650)), nullptr);
    EXPECT_THAT([&] { provider.TryGetFromInstance<MessageBlueprint>(1, 0, After(10)); },
                ThrowsMessage<ArgumentError>("Type MessageBlueprint not supported in TryGetFromInstance"));
    EXPECT_THAT(
        [&] { provider.EvaluateDynamicWorldObject(instance, provider.Get(instance.blueprintId), 0, After(7100)); },
        ThrowsMessage<ArgumentError>("Cannot fight inactive world object"));
}

} // namespace

} // namespace tolvaris
