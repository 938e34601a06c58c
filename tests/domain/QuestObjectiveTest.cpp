/*
 * Runs quest objectives through their description texts, their completion check and their rarity
 * lookup. Each test builds an objective from one helper, then changes the fields that matter to
 * it. The description test also fills the fixture's data and publishes it, because names are
 * looked up through the provider. The other two tests need only the objective itself.
 */
#include "GameDataFixture.h"

namespace tolvaris {

namespace {

using enum QuestObjectiveType;
using QuestObjectiveTest = GameDataFixture;

// The id 1 and area 1 match the records that the description test adds, so one objective can serve
// any type. The first two strings are the singular and plural of a quest item.
QuestObjectiveBlueprint Objective(QuestObjectiveType type, int needed) {
    QuestObjectiveBlueprint objective;
    objective.type = type;
    objective.ids = {1};
    objective.areaId = 1;
    objective.values = {needed};
    objective.strings = {"Pelt", "Pelts", "Warm."};
    return objective;
}

TEST_F(QuestObjectiveTest, DescribesEachKind) {
    auto& wolf = Add<MobBlueprint>(1);
    wolf.name = "Wolf";
    wolf.pluralName = "Wolves";
    // An objective names the instance, so the name "Tam" is reached in two steps, from instance 1
    // to blueprint 2.
    Add<WorldObjectInstanceBlueprint>(1).blueprintId = 2;
    Add<WorldObjectBlueprint>(2).name = "Tam";
    Add<AreaBlueprint>(1).name = "Wood";
    Add<QuestBlueprint>(1).name = "Howls";
    Publish();

    // For kills and gathers the needed count picks the noun, 1 giving "Wolf" and 9 "Wolves". In a
    // custom text "{}" becomes the name and "{progress}" becomes "0/9", or plain "9" before the
    // quest, while travel leaves "{progress}" as it stands. A text without placeholders goes in
    // front, so "Find" gives "Find 0/1 Pelt".
    const struct {
        QuestObjectiveType type;
        int needed;
        const char* text;
        const char* shortText;
        const char* longText;
        const char* preQuest;
    } cases[] = {
        {KillMobs, 1, "", "0/1 Wolf", "Kill 0/1 Wolf", "Kill 1 Wolf"},
        {KillMobs, 9, "{}: {progress}", "Wolves: 0/9", "Wolves: 0/9", "Wolves: 9"},
        {GatherQuestItems, 5, "", "0/5 Pelts", "Gather 0/5 Pelts", "Gather 5 Pelts"},
        {GatherQuestItems, 1, "Find", "Find 0/1 Pelt", "Find 0/1 Pelt", "Find 1 Pelt"},
        {Interact, 0, "", "Talk to Tam", "Talk to Tam", "Talk to Tam"},
        {TravelToArea, 0, "{} {progress}", "Wood {progress}", "Wood {progress}", "Wood {progress}"},
        {CompleteQuest, 0, "", "Complete 'Howls'", "Complete 'Howls'", "Complete 'Howls'"},
        {ReturnQuest, 0, "", "Go to Tam", "Go to Tam", "Go to Tam"},
        {Invalid, 0, "", "Invalid Type", "Invalid Type", "Invalid Type"},
    };
    for (const auto& test : cases) {
        auto objective = Objective(test.type, test.needed);
        objective.shortDescription = objective.longDescription = test.text;
        EXPECT_EQ(objective.EvaluateShortDescription(provider, 0), test.shortText);
        EXPECT_EQ(objective.EvaluateLongDescription(provider, 0), test.longText);
        EXPECT_EQ(objective.EvaluatePreQuestDescription(provider), test.preQuest);
    }
}

TEST_F(QuestObjectiveTest, KnowsWhenItIsDoneAndRefusesBadData) {
    auto kill = Objective(KillMobs, 10);
    EXPECT_FALSE(kill.IsDone(9));
    EXPECT_TRUE(kill.IsDone(10));
    // Travel ignores the needed value: with 10 in it, a progress of 1 is already enough.
    EXPECT_FALSE(Objective(TravelToArea, 10).IsDone(0));
    EXPECT_TRUE(Objective(TravelToArea, 10).IsDone(1));
    EXPECT_THROW(Objective(Invalid, 0).IsDone(1), InvalidOperationError);
    // A kill objective reads its needed count from the first value, so an empty list throws
    // instead of counting as done.
    kill.values.clear();
    EXPECT_THROW(kill.IsDone(1), IndexOutOfRangeError);
}

TEST_F(QuestObjectiveTest, AQuestItemIsCommonUnlessItNamesARarity) {
    auto gather = Objective(GatherQuestItems, 1);
    EXPECT_EQ(gather.GetRarity(), Rarity::Common);
    gather.strings.emplace_back();
    // The rarity is read from the fourth string, which the three default ones leave out. Names
    // match by exact case, so "epic" falls back to Common, while a number in text form is
    // accepted.
    for (const auto& [text, rarity] :
         {std::pair("Epic", Rarity::Epic), {"epic", Rarity::Common}, {"4", Rarity::Rare}}) {
        gather.strings.back() = text;
        EXPECT_EQ(gather.GetRarity(), rarity) << text;
    }
}

} // namespace

} // namespace tolvaris
