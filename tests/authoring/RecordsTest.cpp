/*
 * Checks that blueprint records survive being turned into assets and back, and that references
 * between assets are kept as links to the assets themselves. The round trip compares the starter
 * world field by field in each category. Linking is a separate step in which a library or another
 * evaluator answers with an asset for a category and an id, so these tests also cover unknown ids,
 * duplicate ids and answers of the wrong class.
 */
#include "authoring/records/BlueprintAssetLibrary.h"
#include "authoring/records/BlueprintAssets.h"
#include "authoring/records/MapsToAsset.h"
#include "domain/Descriptions.h"
#include "sandbox/StarterWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolvaris {
namespace {

using testing::ElementsAre;

static_assert(mapsToAsset<&ItemBlueprint::icon> == AssetType::Texture2D);
// A field that holds no asset maps to None.
static_assert(mapsToAsset<&ItemBlueprint::name> == AssetType::None);

/// Where a category's assets fail to give its records back.
template <class T, template <class...> class List, class... Member>
std::string Losses(const BlueprintList<T>& before, const BlueprintList<T>& after, List<Member...>) {
    // A field that the starter world never sets would otherwise go missing unnoticed.
    std::size_t fields = 2;
    AssetOf<T> asset;
    T record;
    AssetOf<T>::ForEachField(asset, record, [&](auto&, auto&) { ++fields; });
    if (fields != sizeof...(Member) || before.size() != after.size())
        return "the number of fields or of records";

    std::string losses;
    // The inner list expands to one entry for each member, and only members that differ are
    // reported. If the icon of record 5 changed, the result gains "5.icon".
    for (std::size_t i = 0; i < before.size(); ++i)
        for (const char* name : {(*before[i]).*Member::pointer == (*after[i]).*Member::pointer ? "" : Member::name...})
            if (*name)
                losses += before[i]->id.ToString() + "." + name + " ";
    return losses;
}

TEST(BlueprintAssets, EveryRecordOfTheStarterWorldComesBackUnchanged) {
    const BlueprintCollection world = sandbox::LoadStarterWorld();
    const BlueprintAssetLibrary library(world);
    const BlueprintCollection exported = library.Export();
    // An empty world would come back unchanged too and prove nothing.
    ASSERT_FALSE(exported.quests.empty());
    EXPECT_TRUE(library.Duplicates().empty());
    ForEachCategory([&]<class T>() {
        using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
        EXPECT_EQ(Losses<T>(world.ListOf<T>(), exported.ListOf<T>(), Members()), "") << BlueprintTraits<T>::typeName;
    });
}

TEST(BlueprintAssets, ReferencesFollowTheirAssetsAndAreSetInAStepOfTheirOwn) {
    BlueprintAssetLibrary library;
    const auto giver = library.Create<WorldObjectBlueprintSO>();
    const auto item = library.Create<ItemBlueprintSO>();
    QuestBlueprint record;
    record.questGiver = giver->id;
    // The library has no item 99, and 0 stands for no item. Both become empty references that keep
    // their place in the list and are written as 0.
    record.rewardItems = {99, item->id, 0};

    QuestBlueprintSO quest;
    quest.UpdateReferences(record, library);
    // The reference points to the asset, so the new id shows up in the exported record without
    // linking again.
    item->id = 7;
    EXPECT_THAT(quest.ToDomain().rewardItems, ElementsAre(0, 7, 0));

    quest.UpdateFromDomain({});
    // Updating from an empty record leaves the single reference alone but shortens the list to the
    // record's length.
    EXPECT_EQ(quest.questGiver.lock(), giver);
    EXPECT_TRUE(quest.rewardItems.empty());

    const auto twin = library.Create<ItemBlueprintSO>();
    // The new id is one past the highest among the items, which is now 7.
    EXPECT_EQ(twin->GetId(), 8);
    twin->id = 7;
    // An id set directly is noticed only on a rebuild. The asset created first then keeps the id,
    // and the later one is listed as a duplicate.
    library.RebuildCache();
    EXPECT_EQ(library.GetLocalSO<ItemBlueprintSO>(7), item);
    EXPECT_THAT(library.Duplicates(), ElementsAre(twin));
    EXPECT_THAT(library.GetAllLocalSO<ItemBlueprintSO>(), ElementsAre(item, twin));
}

TEST(BlueprintAssets, AnAnswerOfAnotherClassStopsTheLinking) {
    struct OnlyZones : IBlueprintReferenceEvaluator {
        std::vector<BlueprintAssetPtr> zones{std::make_shared<ZoneBlueprintSO>()};

        const std::vector<BlueprintAssetPtr>& Duplicates() const override { return zones; }
        // Answers with the zone whatever category is asked for, so the first reference to another
        // class gets an asset it cannot hold.
        BlueprintAssetPtr Evaluate(BlueprintCategory, std::int64_t) const override { return zones[0]; }
        const std::vector<BlueprintAssetPtr>& GetAllLocal(BlueprintCategory) const override { return zones; }
        std::int64_t GetNextId(BlueprintCategory) const override { return 1; }
        void RebuildCache() override {}
    } evaluator;

    QuestObjectiveBlueprintSO objective;
    EXPECT_THROW(objective.UpdateReferences({}, evaluator), InvalidOperationError);
    // Links made before the failure stay in place. The evaluator's list keeps the zone alive,
    // which the weak reference needs in order to be locked.
    EXPECT_EQ(objective.zoneId.lock(), evaluator.zones[0]);
    EXPECT_FALSE(objective.areaId.lock());
}

} // namespace
} // namespace tolvaris
