/*
 * Checks how published game data reaches a running game, through the cache file at the start and
 * through a refresh during play, and what stays in use when that data is stale, damaged or
 * refused. The tests on `Caching` publish data, fetch it and look at whether the download call was
 * made. Those on `Refreshing` load a session, publish, let time run and then compare stores,
 * counters and log. Both halves meet in the preference "UseBlueprintCache", which a refresh writes
 * and the cache obeys at a later fetch.
 */
#include "core/Files.h"
#include "core/Guid.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/validation/BlueprintValidationContext.h"
#include "domain/validation/GameDataChecks.h"
#include "game/state/blueprints/BlueprintCache.h"
#include "game/state/blueprints/BlueprintsRefresher.h"
#include "game/state/hero/ISkillsManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/quests/IQuestManager.h"
#include "tests/game/state/SessionFixture.h"

#include <filesystem>

namespace tolvaris {
namespace {

using namespace TestData;
using testing::ElementsAre;

class Caching : public SessionFixture {
protected:
    Caching() { Publish(1); }
    ~Caching() override { std::filesystem::remove_all(folder); }

    // The setting is the server's permission to cache: 0 forbids it, 1 allows it. Publishing again
    // makes an earlier cache file out of date, even with the same value.
    void Publish(int useCache) {
        controls.PublishGameData(WorldWith({{.key = "server.use_blueprint_cache", .values = {useCache}}}));
    }

    /// Starts the game once more, and says whether it had to ask for the data.
    bool Downloads() {
        // Earlier calls are dropped first, so the count below covers this fetch alone.
        faults.ForgetReceived();
        EXPECT_EQ(Await(cache.FetchBlueprints(&SignIn("first player")))->Get(sword)->name, "Sword");
        return faults.Count("Blueprints_GetAllBlueprints") > 0;
    }

    // A new Guid keeps the tests out of each other's folders. `file` and `cache` are built from
    // this value, so it must stay declared before them.
    const std::string folder = testing::TempDir() + Guid::NewGuid().ToString();
    const std::string file = folder + "/CachedBlueprints.json";
    BlueprintCache cache{preferences, folder};
};

TEST_F(Caching, TheCacheServesWhileItIsAllowedCurrentAndWhole) {
    EXPECT_TRUE(Downloads());
    EXPECT_TRUE(Downloads()) << "the server has not allowed it yet";
    // A refresh during play stores this permission; no refresher runs here, so it is set by hand.
    preferences.SetInt("UseBlueprintCache", 1);
    EXPECT_FALSE(Downloads());
    EXPECT_TRUE(HasLogged("[time] Blueprint fetch time (cached)"));

    // Kept from before the next publication, this text is a whole and readable file that is merely
    // outdated.
    const std::string old = ReadFile(file);
    Publish(1);
    EXPECT_TRUE(Downloads());
    // The three contents are outdated, cut in half, and valid JSON without any data. Each download
    // writes a good file again, which is why the fetch after the loop needs no server.
    for (const std::string& damaged : {old, old.substr(0, old.size() / 2), std::string("{}")}) {
        WriteFileSafely(file, damaged);
        EXPECT_TRUE(Downloads());
    }
    EXPECT_FALSE(Downloads());
}

TEST_F(Caching, NoStampIsLeftWithoutItsFile) {
    Publish(0);
    EXPECT_TRUE(Downloads());
    EXPECT_FALSE(FileExists(file));

    Publish(1);
    // A plain file at the folder's path makes writing the cache fail, while the fetch itself must
    // still succeed.
    WriteFileSafely(folder, "a file where the folder should be");
    EXPECT_TRUE(Downloads());
    EXPECT_TRUE(HasLogged("Cannot write the cache"));
    // A stamp without its file would vouch for a cache that does not exist.
    EXPECT_FALSE(preferences.HasKey("BlueprintCacheTimestamp"));
}

TEST(TestWorld, IsSoundGameData) {
    for (const auto& finding : ValidateBlueprints(World()))
        ADD_FAILURE() << finding.message;
    EXPECT_NO_THROW(RequireSoundGameData(World()));
}

TEST_F(Caching, GameDataThatTheGameCannotRunOnIsRefusedFromTheServerAndFromTheCache) {
    controls.PublishGameData({});
    faults.ForgetReceived();
    EXPECT_THAT([&] { Await(cache.FetchBlueprints(&SignIn("first player"))); },
                testing::ThrowsMessage<GameDataError>(testing::HasSubstr("There is no BaseStatsBlueprint.")));
    EXPECT_TRUE(HasLogged("[Blueprints] There is no ZoneBlueprint."));

    Publish(1);
    preferences.SetInt("UseBlueprintCache", 1);
    EXPECT_TRUE(Downloads());
    std::string cached = ReadFile(file);
    const std::size_t zones = cached.find(R"("Zones":[)");
    ASSERT_NE(zones, std::string::npos);
    // The first ']' after the key is taken as the end of the list, so this works only while no
    // zone record holds an array of its own. The result is still valid JSON, and only the check of
    // the content can refuse it.
    cached.replace(zones, cached.find(']', zones) - zones + 1, R"("Zones":[])");
    WriteFileSafely(file, cached);
    EXPECT_TRUE(Downloads());
    EXPECT_TRUE(HasLogged("Cannot read the cache: The game data is unusable"));
}

// Records what the refresher does to the screen: `blocked` follows the blocker, `messages` holds
// "title/message" in order of showing, and `refreshes` counts the refreshes that went through.
class Refreshing : public SessionFixture {
protected:
    Task<> Show(std::string title, std::string message) {
        messages.push_back(title + "/" + message);
        return {};
    }

    Texts messages;
    bool blocked = false;
    int refreshes = 0;
    CancellationSource exit;
    // The gate plays the client as version 1.2.3 with the minor letter "a", which the reconnection
    // test measures against the server's minimum. `exit` is declared earlier because its token is
    // taken here.
    BlueprintsRefresher refresher{
        client,
        state,
        ServerInfoGate(preferences, "1.2.3", "a"),
        {[this](bool shown) { blocked = shown; }, std::bind_front(&Refreshing::Show, this), [this] { ++refreshes; }},
        exit.Token()};
};

TEST_F(Refreshing, NewDataReachesItemsQuestsSkillsAndStats) {
    const Guid swordId = controls.GiveItem(heroId, sword);
    controls.Equip(heroId, swordId);
    controls.StartQuest(heroId, hunt);
    Load();
    Await(state.skillsManager->AddActiveSkill(server.realm.Get(kick)));
    const int health = state.CurrentStats().Value().health;

    BlueprintCollection world = WorldWith({{.key = "server.use_blueprint_cache", .values = {1}}});
    // Puts a changed copy in the record's place instead of editing it, so other holders of the old
    // pointer keep the old values. The id must be in the world, since the result of the search is
    // dereferenced unchecked.
    const auto edit = [&]<class T>(Id<T> id, auto change) {
        BlueprintPtr<T>& record = *std::ranges::find(world.ListOf<T>(), id, &T::id);
        T copy = *record;
        change(copy);
        record = std::make_shared<T>(copy);
    };
    edit(sword, [](ItemBlueprint& item) { item.stats.health += 5; });
    edit(hunt, [](QuestBlueprint& quest) { quest.name = "Chase"; });
    edit(kick, [](CombatSkillBlueprint& skill) { skill.name = "Boot"; });
    controls.PublishGameData(world, 2);
    controls.PublishGameData(world);
    RunFor(3);

    EXPECT_EQ(refreshes, 1) << "the second push came during the first refresh";
    EXPECT_EQ(state.CurrentStats().Value().health, health + 5);
    // Compares pointers: after the refresh, the equipped list and the lookup must still share one
    // object.
    EXPECT_EQ(state.inventoryState->GetEquippedItems()[0], state.inventoryState->FindItem(swordId));
    EXPECT_EQ(state.questManager->FindActiveQuest(hunt)->Blueprint()->name, "Chase");
    EXPECT_EQ(state.skillsManager->ActiveSkills()[0]->name, "Boot");
    EXPECT_EQ(preferences.GetInt("UseBlueprintCache"), 1);
}

TEST_F(Refreshing, RefusedDataLeavesTheOldInPlace) {
    Load();
    const auto old = state.blueprintProvider->Get(sword);
    BlueprintCollection world = WorldWith({{.key = "server.use_blueprint_cache", .values = {1}}});
    auto item = *old;
    item.name = "Broken sword";
    // No item set has this id, so the reference leads nowhere and the whole collection is refused,
    // not just the sword.
    item.setId = 777;
    *std::ranges::find(world.items, sword, &ItemBlueprint::id) = std::make_shared<ItemBlueprint>(item);
    controls.PublishGameData(world);
    RunFor(3);

    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(state.blueprintProvider->Get(sword)->name, old->name);
    EXPECT_TRUE(HasLogged("cannot find reference to ItemSetBlueprint (777)"));
    EXPECT_TRUE(HasLogged("Kept the game data in use"));

    // Sound in itself, but the hero in play would have no stats.
    world = WorldWith({{.key = "server.use_blueprint_cache", .values = {1}}});
    std::erase_if(world.baseStats, [](const auto& level) { return level->heroClass == HeroClass::Warrior; });
    // Without this, the "Kept the game data in use" of the first refusal would satisfy the last
    // check.
    log.clear();
    controls.PublishGameData(world);
    RunFor(3);

    EXPECT_EQ(refreshes, 0);
    EXPECT_NE(state.blueprintProvider->GetBaseStats(HeroClass::Warrior, 1)->id, 0);
    EXPECT_GT(state.CurrentStats().Value().health, 0);
    EXPECT_TRUE(HasLogged("no first level for heroes of class 0"));
    EXPECT_TRUE(HasLogged("Kept the game data in use"));
}

TEST_F(Refreshing, AfterAReconnectionTheBlockerStaysUntilTheServerLetsTheClientPlay) {
    Load();
    // A reference to the server's own answer, so the later edits change what the next request
    // returns.
    ServerInfoDto& info = controls.ServerInfo();
    info = {.minSupportedClientVersionV2 = "1.2.3",
            .minSupportedClientVersionMinorV2 = "b",
            .message = "Repairs",
            .unsupportedVersionMessage = "Update",
            .blockAccess = true};
    Disconnect();
    // The first request fails, so the blocker is up before there is anything to tell the player.
    faults.Refuse("Server_GetServerInfo");
    RunUntil([&] { return blocked; });
    EXPECT_EQ(messages, Texts{});
    RunUntil([&] { return messages.size() == 1; });
    // Minor "b" ranked above the client's "a"; with both equal the version passes, and the block
    // on access becomes the reason to wait.
    info.minSupportedClientVersionMinorV2 = "a";
    RunUntil([&] { return messages.size() == 2; });
    EXPECT_TRUE(blocked);
    // Two messages have been shown by now, so the third one, again "Repairs", comes after access
    // was opened.
    info.blockAccess = false;
    RunUntil([&] { return refreshes == 1; });
    EXPECT_FALSE(blocked);

    // One of the two pushes is lost to the refused download, so the count rises only from 1 to 2.
    faults.Refuse("Blueprints_GetAllBlueprints");
    for (int i = 0; i < 2; ++i) {
        controls.PublishGameData(World());
        RunFor(0.5);
    }
    EXPECT_EQ(refreshes, 2);
    EXPECT_THAT(messages,
                ElementsAre("Unsupported version/Update", "Server Message/Repairs", "Server Message/Repairs"));
}

TEST_F(Refreshing, AtExitARefreshAsksTheServerNothingMore) {
    Load();
    Disconnect();
    faults.Refuse("Server_GetServerInfo", {.times = sandbox::When::always});
    RunUntil([&] { return blocked; });
    exit.Cancel();
    RunFor(0.1);
    // Counted after a short run, so that a request already under way at the cancellation is not
    // taken for a new one.
    const int asked = faults.Hits();
    controls.PublishGameData(World());
    RunFor(5);
    EXPECT_EQ(faults.Hits(), asked);
    EXPECT_EQ(refreshes, 0);
}

TEST(ServerInfo, VersionsAndRepeatedMessages) {
    // The parts add up as 1,000,000 + 20,000 + 300 + 97, where 97 is the character code of "a".
    // The next line shows that a fourth part and a second letter change nothing.
    EXPECT_EQ(ServerInfoGate::ToLong("1.2.3", "a"), 1'020'397);
    EXPECT_EQ(ServerInfoGate::ToLong("1.2.3.x", "ab"), 1'020'397);
    EXPECT_EQ(ServerInfoGate::ToLong("1.2.3", ""), 0);
    // Missing, empty, non-numeric and overflowing parts all give 0 instead of an exception or a
    // wrapped number.
    for (const char* version : {"", "1.2", "1..3", "1.x.3", "9223372036854775807.0.0", "99999999999999999999.0.0"})
        EXPECT_EQ(ServerInfoGate::ToLong(version, "a"), 0) << version;

    Preferences preferences;
    const ServerInfoGate gate(preferences, "1.0.0", "a");
    // Both messages equal the last one seen, yet only the first is skipped: having been seen is
    // not enough for the one beginning with "Today".
    for (const auto& [message, isSkipped] : {std::pair("News", true), std::pair("Today - news", false)}) {
        preferences.SetString("LastSeenServerMessage", message);
        EXPECT_EQ(gate.ShouldSkipMessage({.message = message}), isSkipped);
    }
}

} // namespace
} // namespace tolvaris
