// Whatever the account service and the game server's login answer: line 1 answers the account service's sign-in,
// line 2 the events sent after it, line 3 the game server's login.

#include "client/ClientFactoryBase.h"
#include "client/PlayFabClient.h"
#include "core/Scheduler.h"
#include "json/DefaultJsonSerializer.h"
#include "json/JsonError.h"
#include "tests/fuzzing/FuzzInput.h"

#include <algorithm>

using namespace tolvaris;
using fuzzing::Require;

namespace {

constexpr std::string_view customId = "device-key";

bool HasControl(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

/// The account service fails only with its own error, whose texts never repeat the custom id.
void SignIn(fuzzing::ScriptedNetwork& network) {
    const Ref<PlayFabClient> client = MakeRef<PlayFabClient>(network, PlayFabSettings{"https://accounts.test", "T1"});
    const auto requireSecretKept = [](const PlayFabError& error) {
        Require(std::string_view(error.what()).find(customId) == std::string_view::npos &&
                error.errorDetails.find(customId) == std::string::npos);
    };
    try {
        const Task<PlayFabLoginResult> login = client->LoginWithCustomID(std::string(customId), true);
        Require(login.IsCompleted());
        (void)login.Result();
    } catch (const PlayFabError& error) {
        requireSecretKept(error);
        return;
    }
    try {
        const Task<> events =
            client->WriteEvents(JsonValue::Object({{"Build", "7"}}), {{"custom.game", "Started", JsonValue::Object()}});
        Require(events.IsCompleted());
        events.Result();
    } catch (const PlayFabError&) {
    }
}

/// The game server's login gives a session token fit for an address, or fails as a network or JSON error.
void LogIn(fuzzing::ScriptedNetwork& network) {
    HubConnector connector(network, std::make_shared<DefaultJsonSerializer>(), {.baseUrl = "game.test"});
    try {
        const Task<SessionTokenDto> login = connector.Login("ticket");
        Require(login.IsCompleted());
        Require(!HasControl(login.Result().sessionToken));
    } catch (const NetworkError&) {
    } catch (const JsonError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every request has a deadline, which waits on the thread's clock; the scripted answers come before it ends.
    const Scheduler clock{DateTime::FromCivil(2025, 1, 1)};
    std::vector<std::string> lines = fuzzing::LinesOf(data, size);
    lines.resize(3);
    fuzzing::ScriptedNetwork accounts({lines[0], lines[1]});
    SignIn(accounts);
    fuzzing::ScriptedNetwork game({lines[2]});
    LogIn(game);
    return 0;
}
