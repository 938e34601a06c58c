// Whatever the device's copy of the game data holds when the game starts. Whatever is in the file, the cache gives
// a provider built from it or asks the server, whose answer here is a refusal.

#include "client/IGameClient.h"
#include "core/Scheduler.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Preferences.h"
#include "game/state/blueprints/BlueprintCache.h"
#include "tests/fuzzing/FuzzInput.h"

#include <filesystem>
#include <fstream>

using namespace tolvaris;
using fuzzing::Require;

namespace {

namespace fs = std::filesystem;

/// The time stamp of the seeds' data, which the server names at sign-in.
const DateTime serverTimestamp = *DateTime::Parse("2026-12-01T10:00:00Z");

/// Raised where the cache would download the game data.
struct Downloaded {};

/// A server that is asked for nothing but the game data's time stamp.
class OfflineClient final : public IGameClient {
public:
#define TOLVARIS_UNUSED(Gateway, name)                                                                                 \
    Gateway& name() override { std::abort(); }
    TOLVARIS_UNUSED(IHeroGateway, Hero)
    TOLVARIS_UNUSED(IInventoryGateway, Inventory)
    TOLVARIS_UNUSED(IActivityGateway, Activity)
    TOLVARIS_UNUSED(IServerGateway, Server)
    TOLVARIS_UNUSED(IChatGateway, Chat)
    TOLVARIS_UNUSED(IGroupFightGateway, GroupFight)
    TOLVARIS_UNUSED(IMovementGateway, Movement)
    TOLVARIS_UNUSED(IUserGateway, User)
    TOLVARIS_UNUSED(IUtilsGateway, Utils)
    TOLVARIS_UNUSED(ILeaderboardsGateway, Leaderboards)
    TOLVARIS_UNUSED(ISkillsGateway, Skills)
    TOLVARIS_UNUSED(ICombatGateway, Combat)
    TOLVARIS_UNUSED(IWalletGateway, Wallet)
    TOLVARIS_UNUSED(IGatherGateway, Gather)
    TOLVARIS_UNUSED(IVendorGateway, Vendor)
    TOLVARIS_UNUSED(IQuestGateway, Quest)
    TOLVARIS_UNUSED(IProgressionGateway, Progression)
    TOLVARIS_UNUSED(IIdleGateway, Idle)
    TOLVARIS_UNUSED(ILogsGateway, Logs)
    TOLVARIS_UNUSED(IAreasGateway, Areas)
#undef TOLVARIS_UNUSED

    IBlueprintsGateway& Blueprints() override { throw Downloaded(); }
    std::int64_t UserId() const override { return 1; }
    DateTime BlueprintTimestamp() const override { return serverTimestamp; }
    HubConnectionState ConnectionState() const override { return HubConnectionState::Connected; }
    Task<> DisposeAsync() override { co_return; }
    void ConnectAgain() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scheduler scheduler;
    static OfflineClient client;
    const fs::path folder = fuzzing::EmptyFolder();
    std::ofstream(folder / "CachedBlueprints.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Preferences preferences;
    preferences.SetInt(BlueprintCache::useCacheKey, 1);
    preferences.SetString("BlueprintCacheTimestamp", std::to_string(serverTimestamp.ticks));
    BlueprintCache cache(preferences, folder.string());
    const Task<std::unique_ptr<BlueprintProvider>> fetch = cache.FetchBlueprints(&client);
    Require(fetch.IsCompleted());
    try {
        const std::unique_ptr<BlueprintProvider> provider = fetch.Result();
        // Only data of the time stamp that the server named is taken from the cache.
        Require(provider && provider->Blueprints().lastUpdated == serverTimestamp);
    } catch (const Downloaded&) {
    }
    return 0;
}
