/*
 * Checks the starter world as data and as a game. Some tests walk its records for broken
 * references, goods that the bag would hide, misleading texts and shared names; others damage a
 * copy and expect the matching error, or play seeded fights to see that encounters are neither too
 * hard nor, for groups, too easy alone. The fixture loads the world into one provider, which the
 * record lookups, the hero builders and the fights share. The last test reads small world files of
 * its own instead.
 */
#include "sandbox/StarterWorld.h"

#include "combat/CombatRunner.h"
#include "core/Enum.h"
#include "domain/Blueprints.h"
#include "domain/random/SeededRandom.h"
#include "domain/rewards/LootTableEvaluator.h"
#include "domain/rewards/RewardBuilder.h"
#include "domain/stats/StatsCalculator.h"
#include "domain/validation/BlueprintValidationContext.h"
#include "domain/validation/GameDataChecks.h"
#include "json/JsonDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace tolvaris::sandbox {
namespace {

constexpr std::array classes{HeroClass::Warrior, HeroClass::Mage, HeroClass::Hunter};

class StarterWorldTest : public testing::Test {
protected:
    /// A hero with its starter items and the skills of its level, never upgraded.
    CombatHeroUnitSetup NewHero(HeroClass heroClass, int level) const {
        // Items come from the configuration row named after the class, so a class needs its own
        // `hero.starter_items.` row. Only the first level of a skill is considered, and only when
        // the hero's level unlocks it.
        CombatHeroUnitSetup hero;
        hero.profile.heroId = 1;
        hero.profile.heroClass = heroClass;
        hero.profile.level = level;
        hero.healthCurrency = CombatSetup::fullHealthCurrency;
        for (const auto id : provider.GetConfig("hero.starter_items." + EnumName(heroClass))->ids)
            hero.equippedItems.push_back(RewardCollection::BuildRewardItem(1, *provider.Get<ItemBlueprint>(id)));
        for (const auto& skill : provider.GetHeroSkills(heroClass))
            if (skill->level == 1 && skill->unlockLevel <= level)
                hero.skills.push_back(skill->skillId);
        return hero;
    }

    /// A hero with modest luck: common gear of the level before its own in four slots.
    CombatHeroUnitSetup GearedHero(HeroClass heroClass, int level) const {
        // The class's number is the index here, so the order must follow `HeroClass`; `at` throws
        // for a number of 3 or more.
        constexpr std::array weapons{101, 104, 106};
        CombatHeroUnitSetup hero = NewHero(heroClass, level);
        hero.equippedItems.clear();
        for (const int id : {weapons.at(static_cast<std::size_t>(heroClass)), 132, 150, 152})
            hero.equippedItems.push_back(
                InventoryItem::CreateFromBlueprint(*provider.Get<ItemBlueprint>(id), level - 1, Rarity::Common, 0));
        return hero;
    }

    // Counts the fights that the heroes, as team one, win against the encounter at the given
    // level. The seeds are fixed multiples (7919, 15838, 23757 and so on), so each run of the test
    // plays the same seeds and a changed count points to changed data or rules, not to luck.
    int WinsOf(int fights, const std::vector<CombatHeroUnitSetup>& heroes, Id<EnemyEncounterBlueprint> encounter,
               int level) const {
        WorldObjectInstanceBlueprint instance;
        instance.level = level;
        int wins = 0;
        for (int seed = 1; seed <= fights; ++seed) {
            const auto setup =
                CombatSetup::CreateFromEncounter(provider, instance, *provider.Get(encounter), heroes, seed * 7919);
            const CombatEngine fight = CombatRunner::PerformFight(setup, calculator);
            wins += fight.context->state.winner == CombatTeam::TeamOne ? 1 : 0;
        }
        return wins;
    }

    // Must stay the first member: `world` refers into it and `calculator` is built from it, and
    // members are initialized in the order of their declaration.
    BlueprintProvider provider{LoadStarterWorld()};
    const BlueprintCollection& world = provider.Blueprints();
    StatsCalculator calculator{provider};
};

TEST_F(StarterWorldTest, PassesValidation) {
    // Each finding is a failure of its own, so one run lists them all.
    for (const auto& finding : ValidateBlueprints(world))
        ADD_FAILURE() << finding.message;
}

TEST_F(StarterWorldTest, IsUsableAndDamagedCopiesAreRefusedWithTheirFirstFinding) {
    EXPECT_NO_THROW(RequireSoundGameData(world));
    for (const HeroClass heroClass : classes)
        EXPECT_NO_THROW(RequirePlayableHeroClass(provider, heroClass));
    // A number outside the enumeration stands for a class that the data knows nothing of.
    EXPECT_THAT([&] { RequirePlayableHeroClass(provider, static_cast<HeroClass>(99)); },
                testing::ThrowsMessage<GameDataError>(testing::HasSubstr("unknown class 99")));

    using Damage = std::function<void(BlueprintCollection&)>;
    // Each case pairs a damage with a part of the message that it must cause. The checks stop at
    // their first finding, so the order of the checks matters too: data without any records is
    // reported for its missing base stats, not for its missing zones.
    const std::pair<Damage, std::string> cases[] = {
        {[](BlueprintCollection& data) { data = {}; }, "There is no BaseStatsBlueprint."},
        {[](BlueprintCollection& data) { data.zones.clear(); }, "There is no ZoneBlueprint."},
        {[](BlueprintCollection& data) { data.zones.push_back(data.zones[0]); }, "the same key as an earlier record"},
        {[](BlueprintCollection& data) {
             std::erase_if(data.configs,
                           [](const auto& row) { return row->key == ConfigBlueprint::Hero_StartPosition; });
         },
         "There is no configuration hero.start_position."},
        {[](BlueprintCollection& data) {
             // The copied collection still shares its records with `world`. The record is
             // therefore copied, changed and put back under a new pointer; a change in place would
             // reach the other cases and the fixture's own data.
             auto portal = *data.portals[0];
             portal.targetId = 123456;
             data.portals[0] = std::make_shared<PortalBlueprint>(portal);
         },
         "cannot find reference to PortalBlueprint (123456)"},
        {[](BlueprintCollection& data) {
             for (auto& row : data.configs)
                 if (row->key == ConfigBlueprint::Hero_StartPosition) {
                     auto moved = *row;
                     moved.ids = {424242};
                     row = std::make_shared<ConfigBlueprint>(moved);
                 }
         },
         "The start position lies in zone 424242"},
    };
    for (const auto& [damage, finding] : cases) {
        // A fresh copy for each case, so that damages don't add up and the finding belongs to this
        // one alone.
        BlueprintCollection copy = world;
        damage(copy);
        EXPECT_THAT([&] { RequireSoundGameData(copy); },
                    testing::ThrowsMessage<GameDataError>(testing::HasSubstr(finding)))
            << finding;
    }
}

TEST_F(StarterWorldTest, ReferencesThatValidationSkipsHoldToo) {
    for (const auto& skill : world.heroSkills)
        EXPECT_NE(provider.Get(skill->skillId)->id, 0) << skill->id;
    for (const auto& step : world.combatSkillLogics)
        for (const auto buff : step->ids)
            EXPECT_NE(provider.Get<CombatBuffBlueprint>(buff)->id, 0) << step->id;
    for (const auto& vendor : world.vendors)
        for (const auto trade : vendor->products)
            EXPECT_NE(provider.Get(trade)->id, 0) << vendor->id;

    // Rolling makes the evaluator follow a table's entries. The seed is fixed, so the same rolls
    // come up in each run.
    const LootTableEvaluator loot(provider);
    SeededRandom random(1);
    for (const auto& table : world.lootTables)
        EXPECT_NO_THROW(loot.Roll(table->id, random, 5)) << table->name;
}

/// The hero's bag has a tab for equipment, one for resources and one for quest items; anything else that a hero got
/// would be paid for and never seen.
TEST_F(StarterWorldTest, EverythingThatAHeroCanBuyOrFindShowsInATabOfTheBag) {
    const auto isShown = [](InventoryCategory category) {
        using enum InventoryCategory;
        return category == EquipmentItem || category == Resource || category == QuestItem;
    };
    // An id of 0 means that there is none. A loot entry passes both of its ids, while a trade
    // passes its items and stacks one at a time with 0 for the other.
    const auto expectShown = [&](Id<ItemBlueprint> item, Id<StackItemBlueprint> stack, const std::string& where) {
        if (item != 0)
            EXPECT_TRUE(isShown(provider.Get(item)->category)) << provider.Get(item)->name << " from " << where;
        if (stack != 0)
            EXPECT_TRUE(isShown(provider.Get(stack)->category)) << provider.Get(stack)->name << " from " << where;
    };
    for (const auto& trade : world.tradeEntrys) {
        for (const auto item : trade->itemGainIds)
            expectShown(item, 0, fmt::format("trade {}", trade->id));
        for (const auto stack : trade->stackItemGainIds)
            expectShown(0, stack, fmt::format("trade {}", trade->id));
    }
    for (const auto& entry : world.lootTableEntrys)
        expectShown(entry->item, entry->stackItem, fmt::format("loot table {}", entry->lootTableId));
}

// A trader's words head his goods: where they name what the goods are paid in, they name every currency that the
// goods cost and no other, or a player would look for gems under a price in gold.
TEST_F(StarterWorldTest, ATradersWordsNameTheCurrenciesThatHisGoodsCost) {
    const auto lower = [](std::string text) {
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    // Finds a whole word, whatever its case. In "golden gold" the first hit for "gold" is followed
    // by a letter and is passed over; the search goes on one character later and accepts the
    // second, which ends the text. A plural therefore doesn't count as the word.
    const auto names = [&](const std::string& message, const std::string& word) {
        const std::string text = lower(message), wanted = lower(word);
        for (std::size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) {
            const std::size_t end = at + wanted.size();
            if ((at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]))) &&
                (end == text.size() || !std::isalpha(static_cast<unsigned char>(text[end]))))
                return true;
        }
        return false;
    };
    for (const auto& vendor : world.vendors) {
        // `paid` holds the names of the currencies that the vendor's products cost, `named` those
        // found in his message. Sets make repeats and order irrelevant.
        std::set<std::string> paid, named;
        for (const auto trade : vendor->products)
            for (const auto currency : provider.Get(trade)->currencyCostIds)
                paid.insert(provider.Get(currency)->name);
        for (const auto& currency : world.currencies)
            if (names(vendor->message, currency->name))
                named.insert(currency->name);
        // A message that names no currency passes, whatever the goods cost.
        if (!named.empty())
            EXPECT_EQ(named, paid) << "vendor " << vendor->id << ": \"" << vendor->message << "\"";
    }
}

// An item card heads armour and relics with their defense: a piece that has none would read "0 Defense".
TEST_F(StarterWorldTest, EveryPieceWhoseCardNamesItsDefenseHasSome) {
    for (const auto& item : world.items) {
        using enum ItemSlot;
        // The slots left out are those whose cards don't head with defense, so a slot added to
        // `ItemSlot` counts as one that needs defense until it is listed here.
        const bool namesDefense = item->category == InventoryCategory::EquipmentItem && item->slot != Weapon &&
                                  item->slot != Neck && item->slot != Ring && item->slot != Mount &&
                                  item->slot != Familiar;
        if (namesDefense)
            EXPECT_GT(item->stats.defense, 0) << item->name;
    }
}

// Loot toasts, the shop and the bag tell items apart by name alone.
TEST_F(StarterWorldTest, NoTwoItemsShareAName) {
    // One map serves items and stacks alike, so an item and a stack can't share a name either.
    // `try_emplace` keeps the first owner, which lets the message name both.
    std::map<std::string, std::string> owners;
    const auto claim = [&](const std::string& name, std::string owner) {
        const auto [earlier, isNew] = owners.try_emplace(name, owner);
        EXPECT_TRUE(isNew) << name << " names " << earlier->second << " and " << owner;
    };
    for (const auto& item : world.items)
        claim(item->name, fmt::format("item {}", item->id));
    for (const auto& stack : world.stackItems)
        claim(stack->name, fmt::format("stack {}", stack->id));
}

// For objectives that need kills or gathered quest items, collects the mobs of every encounter in
// the objective's area and expects the objective's ids among them. Other types of objective are
// skipped.
TEST_F(StarterWorldTest, EveryHuntedMobLivesWhereItsQuestPoints) {
    for (const auto& objective : world.questObjectives) {
        if (objective->type != QuestObjectiveType::KillMobs && objective->type != QuestObjectiveType::GatherQuestItems)
            continue;
        std::vector<std::int64_t> mobs;
        for (const auto& instance : provider.GetWorldObjectsInArea(objective->areaId)) {
            auto kind = provider.Get(instance->blueprintId);
            // A dynamic spawn stands for other content, so its first entry is looked up in its
            // place. Only that entry counts, and `at` throws when the spawn has none.
            if (kind->contentType == WorldObjectContentType::Dynamic)
                kind = provider.Get(provider.Get<DynamicSpawnBlueprint>(kind->contentBlueprintId)->content.at(0));
            if (kind->contentType == WorldObjectContentType::EnemyEncounter)
                for (const auto mob : provider.Get<EnemyEncounterBlueprint>(kind->contentBlueprintId)->mobs)
                    mobs.push_back(mob);
        }
        // The area may hold other mobs as well, but one missing id fails the objective.
        EXPECT_THAT(mobs, testing::IsSupersetOf(objective->ids)) << objective->id;
    }
}

TEST_F(StarterWorldTest, ANewHeroWinsItsFirstFightsEvenWhenHurt) {
    constexpr Id<EnemyEncounterBlueprint> slime = 1;
    for (const HeroClass heroClass : classes) {
        CombatHeroUnitSetup hero = NewHero(heroClass, 1);
        // Replaces the full health that NewHero gives. Even so, all 50 seeds must be won; a single
        // loss fails the class.
        hero.healthCurrency = 500;
        EXPECT_EQ(WinsOf(50, {hero}, slime, 1), 50) << EnumName(heroClass);
    }
}

TEST_F(StarterWorldTest, EveryEncounterFallsToHeroesOfItsLevelAndBossesNeedTheirGroup) {
    constexpr int fights = 20;
    // An encounter may be placed at several levels, and only the hardest is fought: placed at 3
    // and at 5, it is tested at 5. A missing key starts at 0, so the first placement sets the
    // level.
    std::map<std::int64_t, int> highestLevel;
    for (const auto& instance : world.worldObjectInstances)
        if (const auto kind = provider.Get(instance->blueprintId);
            kind->contentType == WorldObjectContentType::EnemyEncounter)
            highestLevel[kind->contentBlueprintId] = std::max(highestLevel[kind->contentBlueprintId], instance->level);
    // Encounter 1 is the slime of the test above, which fights it with starter items instead of
    // the gear used here.
    highestLevel.erase(1);

    for (const auto [id, level] : highestLevel) {
        const auto encounter = provider.Get<EnemyEncounterBlueprint>(id);
        for (const HeroClass heroClass : classes) {
            SCOPED_TRACE(encounter->title + " against " + EnumName(heroClass));
            const CombatHeroUnitSetup hero = GearedHero(heroClass, level);
            // The group is the same hero as many times as the encounter asks for, so mixed groups
            // are not tried.
            const std::vector group(static_cast<std::size_t>(encounter->groupSize), hero);
            // With 20 fights, the full group must win at least 18, while one hero alone against a
            // group's encounter must win fewer than 10. An encounter for one hero has no second
            // check.
            EXPECT_GE(WinsOf(fights, group, id, level), fights * 9 / 10);
            if (group.size() > 1)
                EXPECT_LT(WinsOf(fights, {hero}, id, level), fights / 2);
        }
    }
}

// The second portal has no id and gets the one after its predecessor's, 7 + 1 = 8. Each mistake
// must then throw a JsonError whose path leads to the spot.
TEST(WorldFileTest, NumbersRecordsWithoutAnIdAndSaysWhereAMistakeStands) {
    BlueprintCollection world;
    ReadWorldFile(R"({"portals": [{"id": 7, "position": [1, 2, 3]}, {"targetId": 7}]})", world);
    ASSERT_EQ(world.portals.size(), 2u);
    EXPECT_EQ(world.portals[0]->position, (Vector3f{1, 2, 3}));
    EXPECT_EQ(world.portals[1]->id, 8);

    // Indexes in a path count from 0, so the misspelt key in the second mob is under `mobs[1]`. An
    // unknown name is reported at its own element, `rarities[0]`, but a vector with two numbers as
    // a whole, without an index.
    const std::pair<const char*, const char*> mistakes[] = {
        {R"({"mobz": []})", "mobz"},
        {R"({"mobs": [{}, {"stats": {"helth": 1}}]})", "mobs[1].stats.helth"},
        {R"({"items": [{"rarities": ["Shiny"]}]})", "items[0].rarities[0]"},
        {R"({"portals": [{"normal": [0, 1]}]})", "portals[0].normal"},
    };
    for (const auto& mistake : mistakes)
        EXPECT_THAT([&] { ReadWorldFile(mistake.first, world); },
                    testing::Throws<JsonError>(testing::Property(&JsonError::Path, mistake.second)));
}

} // namespace
} // namespace tolvaris::sandbox
