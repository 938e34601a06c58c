/*
 * Signs the player in to PlayFab with a random id kept in the preferences. A sign-in first makes
 * sure that the id exists and is saved, then logs in with it, and on success creates the analytics
 * service and gives the session.
 */
#include "game/startup/account/AccountService.h"

#include "client/PlayFabClient.h"
#include "core/Guid.h"
#include "core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/startup/GlobalConfigs.h"
#include "game/state/analytics/PlayfabAnalyticsService.h"

namespace tolvaris {

// `idOnDisk` is taken here, before any id can be made. Later HasKey alone would not do, as it is
// also true for an id that is only in memory.
PlayFabAccountService::PlayFabAccountService(INetwork& network, const GlobalConfigs& configs, Preferences& preferences)
    : configs(configs), preferences(preferences),
      clientApi(MakeRef<PlayFabClient>(network, PlayFabSettings{(configs.useSecureConnection ? "https://" : "http://") +
                                                                    configs.accountServerBaseUrl,
                                                                configs.titleId})),
      idOnDisk(preferences.HasKey(PlayFabCustomIdKey)) {}

bool PlayFabAccountService::HasStoredAccount() const {
    return preferences.HasKey(PlayFabCustomIdKey);
}

std::string PlayFabAccountService::GetOrCreateCustomId() {
    if (!HasStoredAccount())
        preferences.SetString(PlayFabCustomIdKey, Guid::NewGuid().ToString());
    // On disk before the account exists: an account whose id was lost is lost to its player. After a failed save the
    // same id stays in memory, and the next sign-in tries to write it again.
    if (!idOnDisk && !(idOnDisk = preferences.Save()))
        throw Error("Failed to login: the account's id could not be saved on this device");
    return preferences.GetString(PlayFabCustomIdKey);
}

Task<SessionPtr> PlayFabAccountService::SignInAnonymous() {
    // Outside the try block, so a failed save ends the sign-in with its own message before any
    // login is sent.
    const std::string customId = GetOrCreateCustomId();
    Log::Info("[Playfab] Logging in");
    try {
        const PlayFabLoginResult result = co_await clientApi->LoginWithCustomID(customId, true);
        Log::Info("[Playfab] Done! New:{} Id:{}", result.newlyCreated ? "True" : "False", result.playFabId);
        // Set only after the login has succeeded, which keeps AnalyticsService() null until then.
        analyticsService = std::make_shared<PlayfabAnalyticsService>(clientApi, configs.ClientVersionWithMinor());
        co_return std::make_shared<PlayFabSession>(result.playFabId, result.sessionTicket);
    } catch (const PlayFabError& error) {
        throw Error(fmt::format("Failed to login: {} {}", error.what(), error.errorDetails));
    }
}

} // namespace tolvaris
