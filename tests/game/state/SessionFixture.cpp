/*
 * Builds the small world the session tests play in, loads a client session from the sandbox server
 * and compares the two sides. The constructor hands the world to the sandbox, strips the hero and
 * puts the recorders for loot and analytics into the client state. A test then changes the
 * server's hero through the controls and calls Load(), which fills the stores from what the server
 * has at that time. ExpectStoresMatchServer() reads both sides afterwards, so it belongs after the
 * calls under way have been answered.
 */
#include "tests/game/state/SessionFixture.h"

#include "game/state/SessionStateLoader.h"
#include "game/state/areas/AreaLookup.h"
#include "game/state/areas/IDiscoveredAreaManager.h"
#include "game/state/hero/ISkillsManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/ProgressionState.h"
#include "game/state/hero/WalletState.h"
#include "game/state/quests/IQuestManager.h"
#include "protocol/Conversions.h"

namespace tolvaris {
namespace {

using namespace TestData;
using testing::UnorderedElementsAreArray;

// Sets the id on its own copy of the record and moves that into the world. Ids are distinct per
// record type only, so 9001 can be an area, an item and a quest at once.
template <class T>
void Add(BlueprintCollection& world, std::int64_t id, T record) {
    record.id = id;
    world.Add(std::move(record));
}

void AddPlaces(BlueprintCollection& world) {
    Add(world, zone, ZoneBlueprint{});
    Add(world, otherZone, ZoneBlueprint{});
    // These records give the areas their zone and name; the outlines come from TestAreas() and
    // have to use the same ids.
    Add(world, meadow, AreaBlueprint{.zoneId = zone, .name = "Meadow"});
    Add(world, grove, AreaBlueprint{.zoneId = zone, .name = "Grove"});
    Add(world, cave, AreaBlueprint{.zoneId = otherZone, .name = "Cave"});
    Add(world, pack, EnemyEncounterBlueprint{.respawnTimeInSeconds = 60, .groupSize = 2});
    Add(world, 9001,
        WorldObjectBlueprint{.contentType = WorldObjectContentType::EnemyEncounter, .contentBlueprintId = pack});
    // The den's x of 7 is what loot from it is recorded with, as in "10 coins from 7".
    Add(world, den,
        WorldObjectInstanceBlueprint{.position = {7, 0, 0}, .zoneId = zone, .areaId = meadow, .blueprintId = 9001});
    Add(world, giver, WorldObjectBlueprint{.contentType = WorldObjectContentType::QuestGiver});
}

void AddItemsAndSkills(BlueprintCollection& world) {
    // Fills in what the test gear has in common, so that pieces differ by name, slot, kind, item
    // level and, for the ring, the skill they grant.
    const auto gear = [](const char* name, ItemSlot slot, ItemSpecialProperty kind, int itemLevel,
                         Id<CombatSkillBlueprint> skill = {}) {
        return ItemBlueprint{.name = name,
                             .rarities = {Rarity::Common},
                             .slot = slot,
                             .category = InventoryCategory::EquipmentItem,
                             .specialProperty = kind,
                             .stats = {.health = 50},
                             .requiredLevel = 1,
                             .itemLevel = itemLevel,
                             .skillId = skill};
    };
    Add(world, sword, gear("Sword", ItemSlot::Weapon, ItemSpecialProperty::OneHandedSword, 10));
    Add(world, greatsword, gear("Greatsword", ItemSlot::Weapon, ItemSpecialProperty::TwoHandedSword, 30));
    Add(world, shield, gear("Shield", ItemSlot::Offhand, ItemSpecialProperty::OffhandShield, 25));
    Add(world, ringOfFire, gear("Ring", ItemSlot::Ring, ItemSpecialProperty::None, 5, fire));
    Add(world, ore, StackItemBlueprint{.name = "Ore", .stackSize = 10, .category = InventoryCategory::Resource});

    // The skills of both the hero and the ring need a record here, since the hero skills and the
    // ring below refer to them by id.
    for (const auto skill : {slash, slash2, kick, fire})
        Add(world, skill, CombatSkillBlueprint{.sliceCount = 1, .enabled = true});
    // Drops the starter world's hero skills, so that the three added next are the only ones. It
    // has to come before them.
    world.heroSkills.clear();
    // Raising the slash costs 40 gold: the currency and its amount stand at the same place in two
    // lists.
    Add(world, 1,
        HeroSkillBlueprint{.skillId = slash,
                           .baseSkillId = slash,
                           .level = 1,
                           .upgradeCurrencyCostIds = {CurrencyBlueprint::Gold},
                           .upgradeCurrencyCostAmount = {40}});
    Add(world, 2, HeroSkillBlueprint{.skillId = kick, .baseSkillId = kick, .level = 1});
    // The second level is a skill of its own, tied to the first by baseSkillId.
    Add(world, 3, HeroSkillBlueprint{.unlockLevel = 5, .skillId = slash2, .baseSkillId = slash, .level = 2});
}

void AddQuests(BlueprintCollection& world) {
    using enum QuestObjectiveType;
    // Done by interacting with the den; the errand and all the chores share this objective.
    Add(world, talk, QuestObjectiveBlueprint{.type = Interact, .strings = {"", "", ""}, .ids = {den}});
    Add(world, travel, QuestObjectiveBlueprint{.type = TravelToArea, .areaId = grove});
    Add(world, kills, QuestObjectiveBlueprint{.type = KillMobs, .ids = {1}, .values = {8}});
    // Pelts drop from no mob of this world: they are counted only when the server says so.
    Add(world, pelts,
        QuestObjectiveBlueprint{.type = GatherQuestItems,
                                .strings = {"Pelt", "Pelts", ""},
                                .ids = {404},
                                .values = {3},
                                .weights = {1, 1}});
    Add(world, 9001, CurrencyRewardBlueprint{.currencyType = CurrencyBlueprint::Gold, .amount = 10});
    // Met once the errand is completed. The journey names it, which keeps it off the giver's list
    // until then.
    Add(world, 9001, QuestPrerequisiteBlueprint{.type = QuestPrerequisiteType::Quest, .value = errand});
    Add(world, 9002, QuestPrerequisiteBlueprint{.type = QuestPrerequisiteType::HeroClass, .value = 0});

    // Besides opening the journey through the prerequisite, the errand has it accepted
    // automatically after the claim.
    Add(world, errand,
        QuestBlueprint{.autoAcceptNext = journey,
                       .name = "Errand",
                       .questGiver = giver,
                       .rewardCurrencies = {9001},
                       .objectives = {talk}});
    Add(world, journey,
        QuestBlueprint{.name = "Journey", .questGiver = giver, .objectives = {travel}, .prerequisites = {9001}});
    // Its counters follow the order of the objectives: in {8, 3} the 8 are kills and the 3 are
    // pelts.
    Add(world, hunt,
        QuestBlueprint{.name = "Hunt",
                       .questGiver = giver,
                       .rewardCurrencies = {9001},
                       .objectives = {kills, pelts},
                       .prerequisites = {9002},
                       .returnInstance = den});
    // The chores have no giver, so they are not offered and a test has to start them on the
    // server.
    for (int i = 0; i < 5; ++i)
        Add(world, firstChore + i, QuestBlueprint{.objectives = {talk}});
}

AreaLookup TestAreas() {
    // Squares of 100 by 100 with z from -50 to 50, given by their western edge: -50 yields the
    // meadow up to x = 50, and 50 the grove up to x = 150.
    const auto square = [](std::int64_t id, float west) {
        return AreaData(id, 0, {{west, 0, -50}, {west + 100, 0, -50}, {west + 100, 0, 50}, {west, 0, 50}});
    };
    return AreaLookup({{zone, {square(meadow, -50), square(grove, 50)}, {}}, {otherZone, {AreaData(cave, 0, {})}, {}}});
}

// Writes just the x of the source, and nothing about it when there is none.
std::string Describe(std::string drop, std::optional<Vec3> source) {
    return source ? fmt::format("{} from {}", drop, source->x) : drop;
}

} // namespace

const BlueprintCollection& TestData::World() {
    // Built on first use and then shared by all tests, so it is handed out as const; a test that
    // needs changes works on a copy.
    static const BlueprintCollection world = [] {
        BlueprintCollection data = StarterWorld();
        AddPlaces(data);
        AddItemsAndSkills(data);
        AddQuests(data);
        // Takes out the configuration rows whose keys start with "crash.", so sessions in this
        // world run without them.
        std::erase_if(data.configs, [](const auto& row) { return row->key.starts_with("crash."); });
        return data;
    }();
    return world;
}

BlueprintCollection TestData::WorldWith(std::vector<ConfigBlueprint> rows) {
    BlueprintCollection world = World();
    std::int64_t id = 9000;
    for (const ConfigBlueprint& row : rows) {
        // Removing the key first keeps it unique. If two of the given rows share a key, the later
        // one replaces the earlier.
        std::erase_if(world.configs, [&](const auto& other) { return other->key == row.key; });
        Add(world, ++id, row);
    }
    return world;
}

// Gives the payloads in the order they were sent, and an empty list if there was no such event.
std::vector<JsonValue> RecordedAnalytics::Named(std::string_view name) const {
    std::vector<JsonValue> payloads;
    for (const JsonMember& event : events)
        if (event.name == name)
            payloads.push_back(event.value);
    return payloads;
}

void RecordedLoot::AddCurrencyToQueue(const CurrencyReward& item, std::optional<Vec3> source) {
    drops.push_back(Describe(fmt::format("{} coins", item.amount), source));
}

// The returned flight time is how long the quest manager waits before it counts the pickup, so a
// test sets flightSeconds before the item is queued.
float RecordedLoot::AddItemToQueue(EvaluatedItemPtr item, std::optional<Vec3> source, bool wasted) {
    drops.push_back(Describe((wasted ? "wasted " : "") + item->Name(), source));
    return flightSeconds;
}

void RecordedLoot::AddProgressionToQueue(const ProgressionReward& item, std::optional<Vec3> source) {
    drops.push_back(Describe(fmt::format("{} xp", item.amount), source));
}

SessionFixture::SessionFixture() : SandboxFixture({}, World()) {
    // Ran on the server's record, so it must come before the client's copy is made below;
    // otherwise the client would start with items and quests the server no longer has.
    controls.Edit(heroId, [](sandbox::HeroRecord& hero) {
        hero.items.clear();
        hero.equipped.clear();
        hero.quests.clear();
        hero.activeSkills.skills.clear();
    });
    controls.Place(heroId, meadow, {});
    controls.SetCurrency(heroId, CurrencyBlueprint::Gold, 0);
    state.currentHero = std::make_shared<HeroDto>(ToDto(ServerHero()));
    state.analyticsManager = &analytics;
    state.lootDropManager = loot;
    analytics.InitializeSession(state, client.UserId());
}

// Can run again within a test to load the state anew. It uses sessionClient throughout, so a test
// that puts another client in front has to do so first.
Task<> SessionFixture::LoadSession() {
    SessionStateLoader::CreateBadges(*sessionClient, state, preferences);
    SessionStateLoader loader(*sessionClient, state, serverTime, preferences, announcements);
    co_await loader.LoadGameData();
    co_await loader.LoadWallet();
    co_await loader.LoadHero();
    co_await loader.LoadWhereabouts(TestAreas());
    co_await loader.LoadQuests();
    co_await loader.LoadSkills();
    co_await loader.LoadWorldObjectState();
}

// If loading throws, Await passes that on and nothing is cleared. The log, the loot and the
// analytics events are kept from before, so a test that loads twice clears them itself where it
// matters.
void SessionFixture::Load() {
    Await(LoadSession());
    RunFor(0.25);
    announcements.shown.clear();
    faults.ForgetReceived();
}

void SessionFixture::Disconnect() {
    // The cut is tied to this call, so it has to be set up before the call is made. The client may
    // notice only later, hence the wait for its connection state.
    faults.Cut("Server_GetServerInfo");
    Await(client.Server().GetServerInfo());
    RunUntil([&] { return client.ConnectionState() != HubConnectionState::Connected; });
}

void SessionFixture::ExpectStoresMatchServer() {
    const sandbox::HeroRecord& hero = ServerHero();
    // Goes by the server's entries, so a currency or track that only the client has is not
    // compared.
    for (const WalletCurrencyState& currency : hero.currencies)
        EXPECT_EQ(state.walletState->Get(currency.currencyType).amount.Value(), currency.amount);
    for (const Progression& track : hero.tracks) {
        EXPECT_EQ(state.progressionState->Get(track.type).level.Value(), track.level);
        EXPECT_EQ(state.progressionState->Get(track.type).value.Value(), track.value);
    }

    std::vector<InventoryItem> items;
    for (const EvaluatedItemPtr& item : state.inventoryState->InventoryItems())
        items.push_back(*item->item);
    // Compares whole items in any order, so a wrong field shows up just as a missing item does.
    EXPECT_THAT(items, UnorderedElementsAreArray(hero.items));
    std::vector<Guid> equipped;
    for (const EvaluatedItemPtr& item : state.inventoryState->GetEquippedItems())
        equipped.push_back(item->item->id);
    EXPECT_THAT(equipped, UnorderedElementsAreArray(hero.equipped));
    // Each equipped item must be left out of the other list exactly once: with 5 items of which 2
    // are equipped, 3 have to remain.
    EXPECT_EQ(state.inventoryState->InventoryItemsExclEquipped().size() + equipped.size(), items.size());

    EXPECT_THAT(state.skillsManager->ActiveSkillIds(), UnorderedElementsAreArray(hero.activeSkills.skills));
    EXPECT_THAT(state.discoveredAreaManager->DiscoveredAreas().Items(),
                UnorderedElementsAreArray(hero.discoveredAreas));

    std::vector<QuestState> active;
    for (const ActiveQuestPtr& quest : state.questManager->ActiveQuests())
        active.push_back(quest->GetQuestState());
    std::vector<QuestState> activeOnServer;
    std::vector<Id<QuestBlueprint>> claimedOnServer;
    // The server keeps claimed quests in the same list under a flag, while the client holds them
    // apart, so the list is split before comparing. Active quests are compared with their
    // progress, claimed ones by id alone.
    for (const QuestState& quest : hero.quests)
        if (quest.claimed)
            claimedOnServer.push_back(quest.blueprintId);
        else
            activeOnServer.push_back(quest);
    EXPECT_THAT(active, UnorderedElementsAreArray(activeOnServer));
    EXPECT_THAT(state.questManager->CompletedQuests().Items(), UnorderedElementsAreArray(claimedOnServer));
}

bool SessionFixture::HasLogged(std::string_view text) const {
    // Matches any part of a line, among all lines since the fixture was made or the test last
    // cleared the log.
    return std::ranges::any_of(log, [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace tolvaris
