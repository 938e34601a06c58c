/*
 * Ties a debug-menu client to the runner's lifetime: it is created on start if the settings hold a
 * token, and disposed on destruction. The settings can be read from environment variables.
 */
#include "debugmenu/DebugMenuRunner.h"

#include "core/Log.h"
#include "json/Json.h"

#include <cstdlib>

namespace tolvaris {

DebugMenuSettings DebugMenuSettings::FromEnvironment() {
    const auto read = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        // `getenv` returns null for an unset variable, from which a string must not be built.
        return value ? value : "";
    };
    return {read("TOLVARIS_DEBUG_MENU_URL"), read("TOLVARIS_DEBUG_MENU_TOKEN")};
}

void DebugMenuRunner::OnStarted() {
    if (!settings.token.empty())
        Ignore(Start());
}

void DebugMenuRunner::OnDestroyed() {
    if (const auto client = std::exchange(debugMenuClient, nullptr))
        client->Dispose();
}

Task<> DebugMenuRunner::Start() {
    debugMenuClient = MakeRef<DebugMenuClient>(network, settings.url, settings.token);
    Log::Info("Starting debug menu");
    const RunningInstance instance = co_await debugMenuClient->Run();
    Log::Info("{}", Json::Serialize(instance));
}

} // namespace tolvaris
