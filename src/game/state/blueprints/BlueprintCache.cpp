/*
 * Supplies the game data from a file on the device if its time stamp equals the server's, and by a
 * download otherwise. `FetchBlueprints` tries `TryLoad` first, and both routes pass
 * `ToSoundGameData` before a provider is built. The file belongs with two preferences: the stamp,
 * written after each successful save, and the permission to read, which `OnBlueprintsRefreshed`
 * takes from the data itself.
 */
#include "game/state/blueprints/BlueprintCache.h"

#include "client/IGameClient.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/ScopeGuard.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/validation/GameDataChecks.h"
#include "engine/platform/Preferences.h"
#include "game/state/RequireResult.h"
#include "protocol/BlueprintCollectionJson.h"
#include "protocol/BlueprintConversions.h"

namespace tolvaris {
namespace {

constexpr std::string_view timestampKey = "BlueprintCacheTimestamp";

// The callers treat 1 as on and any other value as off.
int CacheSetting(const IBlueprintProvider& provider) {
    return provider.GetConfig("server.use_blueprint_cache")->GetValue(0, 0);
}

} // namespace

BlueprintCollection ToSoundGameData(const BlueprintCollectionDto& blueprints) {
    BlueprintCollection collection;
    try {
        collection = ToDomain(blueprints);
    } catch (const ArgumentError& error) {
        // Turned into a `GameDataError`, so that callers have one type to catch for data that
        // cannot be used.
        Log::Error("[Blueprints] {}", error.what());
        throw GameDataError(fmt::format("The game data is unusable: {}", error.what()));
    }
    RequireSoundGameData(collection);
    return collection;
}

// The empty path stands for "no cache", and both reading and saving test for it before they touch
// a file.
BlueprintCache::BlueprintCache(Preferences& preferences, std::string dataFolder)
    : preferences(preferences), path(dataFolder.empty() ? "" : std::move(dataFolder) + "/CachedBlueprints.json") {}

Task<std::unique_ptr<BlueprintProvider>> BlueprintCache::FetchBlueprints(IGameClient* client) {
    const Scheduler& clock = Scheduler::Current();
    const double start = clock.RealtimeSinceStartup();
    bool fromCache = false;
    // Runs on every way out, so a failed download is timed as well, labelled "fetch". It refers to
    // the locals above and must be declared after them.
    const ScopeGuard logTime([&] {
        const double milliseconds = (clock.RealtimeSinceStartup() - start) * 1000;
        Log::Info("[time] Blueprint fetch time ({}) {:.2f} ms", fromCache ? "cached" : "fetch", milliseconds);
    });

    auto provider = TryLoad(client->BlueprintTimestamp());
    fromCache = provider != nullptr;
    if (!fromCache) {
        const auto response = co_await client->Blueprints().GetAllBlueprints();
        const BlueprintCollectionDto& blueprints = RequireResult(response, "Blueprints_GetAllBlueprints");
        provider = std::make_unique<BlueprintProvider>(ToSoundGameData(blueprints));
        // The downloaded data decides whether it is stored.
        if (CacheSetting(*provider) == 1)
            SaveBlueprints(blueprints);
    }
    co_return provider;
}

std::unique_ptr<BlueprintProvider> BlueprintCache::TryLoad(DateTime serverTimestamp) const {
    // The stamp must be equal, not merely newer, so a server that goes back to older data also
    // causes a download. Checking it first avoids parsing the file for nothing.
    if (path.empty() || preferences.GetInt(useCacheKey) != 1 ||
        preferences.GetString(timestampKey) != std::to_string(serverTimestamp.ticks))
        return nullptr;
    try {
        const BlueprintCollectionDto blueprints = BlueprintCollectionJson::Deserialize(ReadFile(path));
        // A crash between writing the file and its stamp leaves a stamp that speaks of another file.
        if (blueprints.lastUpdated == serverTimestamp)
            return std::make_unique<BlueprintProvider>(ToSoundGameData(blueprints));
    } catch (const std::exception& error) {
        // An unreadable or unusable file counts as a miss, and the caller goes on to download.
        Log::Warning("[Blueprints] Cannot read the cache: {}", error.what());
    }
    return nullptr;
}

void BlueprintCache::Forget() {
    // Only the stamp goes. The file stays until the next save replaces it.
    preferences.DeleteKey(timestampKey);
}

void BlueprintCache::SaveBlueprints(const BlueprintCollectionDto& blueprints) {
    if (path.empty())
        return;
    try {
        WriteFileSafely(path, BlueprintCollectionJson::Serialize(blueprints));
    } catch (const std::exception& error) {
        Log::Warning("[Blueprints] Cannot write the cache: {}", error.what());
        // Leaves the stamp alone, so that it does not announce data that was never written.
        return;
    }
    // Stamped after the file is written. If a crash comes between, say with file 200 and stamp
    // 100, a server at 200 fails the stamp test and one at 100 fails the `lastUpdated` test in
    // `TryLoad`.
    preferences.SetString(timestampKey, std::to_string(blueprints.lastUpdated.ticks));
    preferences.Save();
}

void BlueprintCache::OnBlueprintsRefreshed(const BlueprintCollectionDto& blueprints,
                                           const IBlueprintProvider& provider) {
    const int setting = CacheSetting(provider);
    // Stored even when it is not 1, since that is what stops later runs from reading a file that
    // is still there.
    preferences.SetInt(useCacheKey, setting);
    if (setting == 1)
        SaveBlueprints(blueprints);
}

} // namespace tolvaris
