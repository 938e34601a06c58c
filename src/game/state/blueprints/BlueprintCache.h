#pragma once

#include "core/DateTime.h"
#include "core/Task.h"
#include "game/state/Forward.h"

#include <string>

namespace tolvaris {

class BlueprintProvider;
struct BlueprintCollection;
struct BlueprintCollectionDto;

/// Converts game data from the server or the cache, and throws GameDataError for data that the game cannot run on.
BlueprintCollection ToSoundGameData(const BlueprintCollectionDto& blueprints);

/// The device's copy of the game data. Trouble with it is logged and costs a download, nothing more.
class BlueprintCache {
public:
    /// The preferences key that allows reading the cache while it holds 1.
    static constexpr std::string_view useCacheKey = "UseBlueprintCache";

    /// An empty `dataFolder` means no cache.
    BlueprintCache(Preferences& preferences, std::string dataFolder);

    /// From the cache when that is allowed and as new as the server's data, else from the server.
    /// A failed call is a ServerCallError.
    Task<std::unique_ptr<BlueprintProvider>> FetchBlueprints(IGameClient* client);
    void SaveBlueprints(const BlueprintCollectionDto& blueprints);
    /// Makes the next fetch ask the server, for a copy on which the game cannot go on.
    void Forget();
    /// Follows what the new data, already in `provider`, says about caching.
    void OnBlueprintsRefreshed(const BlueprintCollectionDto& blueprints, const IBlueprintProvider& provider);

private:
    /// Null unless the cache holds a sound copy with this time stamp.
    std::unique_ptr<BlueprintProvider> TryLoad(DateTime serverTimestamp) const;

    Preferences& preferences;
    std::string path;
};

} // namespace tolvaris
