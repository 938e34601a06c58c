/*
 * Runs the blueprint validation over small sets of flawed records and compares the messages it
 * returns. The records go straight from the fixture's data into the validator, so no test here
 * publishes. Expected messages are listed in full or by their telling part, and in order, so an
 * extra finding also fails a test.
 */
#include "GameDataFixture.h"
#include "domain/validation/BlueprintValidationContext.h"

namespace tolvaris {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ValidationTest : public GameDataFixture {
protected:
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const auto& finding : ValidateBlueprints(data)) {
            // Checked here so that a finding of any other severity fails whichever test collected
            // it.
            EXPECT_EQ(finding.severity, ValidationIssueSeverity::Error);
            messages.push_back(finding.message);
        }
        return messages;
    }
};

TEST_F(ValidationTest, DefaultRecordsPass) {
    // One untouched record of each category must pass, so the other tests can set only the fields
    // they are about.
    ForEachCategory([&]<class T>() { Add<T>(); });
    EXPECT_THAT(Messages(), testing::IsEmpty());
}

TEST_F(ValidationTest, ReportsMissingReferencesAndZeroInAList) {
    // A 0 in a list is looked up like any other id and reported with its position.
    Add<MobBlueprint>(3).skills = {0};
    // The content type decides which reference is required: a vendor must have one, so its unset
    // -1 is reported, while the quest giver below raises nothing.
    Add<WorldObjectBlueprint>(4).contentType = WorldObjectContentType::Vendor;
    Add<WorldObjectBlueprint>(5).contentType = WorldObjectContentType::QuestGiver;
    Add<LootTableEntryBlueprint>(12).lootTableId = 5;
    EXPECT_THAT(Messages(),
                ElementsAre("MobBlueprint (3)  [0] cannot find reference to CombatSkillBlueprint (0)",
                            "WorldObjectBlueprint (4)  cannot find reference to VendorBlueprint (-1)",
                            "LootTableEntryBlueprint (12)  cannot find reference to LootTableBlueprint (5)"));
}

TEST_F(ValidationTest, EachRecordOfASharedKeyNamesTheOthers) {
    // Three records share the key, so there are three findings, each listing the other two ids:
    // record 6 names 4 and 9.
    for (const int id : {4, 6, 9})
        Add<ConfigBlueprint>(id).key = "same";
    EXPECT_THAT(Messages(), ElementsAre(testing::EndsWith("6, 9"),
                                        "ConfigBlueprint (6) failed unique constraint for ''. Other ids: 4, 9",
                                        testing::EndsWith("4, 6")));
}

TEST_F(ValidationTest, ReportsListsOfTheWrongLength) {
    // One count stands against no modifiers, hence "1 != 0" in the message.
    Add<ItemSetBlueprint>(1).bonusCount = {2};
    auto& objective = Add<QuestObjectiveBlueprint>(2);
    objective.type = QuestObjectiveType::Interact;
    objective.ids = {1};
    Add<TradeEntryBlueprint>(3).currencyGainAmount = {5};
    EXPECT_THAT(Messages(),
                ElementsAre("ItemSetBlueprint (1) mismatching count BonusCount.Count != BonusModifiers.Count 1 != 0",
                            "QuestObjectiveBlueprint (2) failed ''. ", "TradeEntryBlueprint (3) failed ''. "));
}

TEST_F(ValidationTest, ALootEntryHasARarityExactlyWhenItsItemIsGenerated) {
    // A required level of its own makes item 1 unique, while item 2 is generated.
    Add<ItemBlueprint>(1).requiredLevel = 12;
    Add<ItemBlueprint>(2);
    // The entries get the ids 1001 to 1004 in loop order. Item 1 without a rarity and item 2 with
    // Rare are valid, so 1001 and 1004 pass. Entry 1002 gives a rarity to the unique item, and
    // 1003 gives none to the generated one.
    for (const int item : {1, 2}) {
        for (const Rarity rarity : {Rarity::None, Rarity::Rare}) {
            auto& entry = Add<LootTableEntryBlueprint>();
            entry.item = item;
            entry.generatedItemRarity = rarity;
        }
    }
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("(1002) failed ''. Loot table entry expected a generated item"),
                                        HasSubstr("(1003) failed ''. Loot table entry expected a unique item")));
}

} // namespace

} // namespace tolvaris
