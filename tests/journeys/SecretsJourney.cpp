/*
 * Plays one journey through refused calls, a cut connection, a fight and a restart, then searches
 * the log and the sent events for the player's secrets. The values searched for are those of this
 * very run, gathered from the preferences and from the calls the server received. The game quits
 * before they are collected, so the log, the events and the secrets cover the same finished
 * session.
 */
#include "json/Json.h"
#include "net/Url.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

/// What the game was given or made to prove who the player is, by kind, as the server saw it come back.
std::map<std::string, std::set<std::string>> SecretsSent(const Journey& journey) {
    std::map<std::string, std::set<std::string>> secrets;
    const auto add = [&](const char* kind, std::string_view secret) {
        // An empty value would be found at position 0 of any text, so keeping one would make each
        // search below report a leak. Equal values fall together in the set.
        if (!secret.empty())
            secrets[kind].emplace(secret);
    };
    add("custom id", Preferences(journey.dataFolder + "/preferences.txt").GetString("PlayFabCustomId"));
    for (const sandbox::ReceivedCall& call : journey.faults.Received()) {
        if (call.method == "/Client/LoginWithCustomID")
            add("custom id", call.arguments["CustomId"].AsString());
        if (call.method == "/api/game/user/login-user")
            add("session ticket", call.arguments.AsString());
        if (!call.url.empty())
            add("game token", Url::ParseTarget(call.url).Parameter("access_token").value_or(""));
        for (const auto& [name, value] : call.headers) {
            if (name == "X-EntityToken")
                add("entity token", value);
            // "Bearer " has seven characters, so a header of "Bearer abc" leaves "abc". The same
            // kind also gathers the token that a URL carries as a parameter.
            if (name == "Authorization" && value.starts_with("Bearer "))
                add("game token", value.substr(7));
        }
    }
    return secrets;
}

TEST_F(Journey, NoSecretReachesTheLogOrTheEvents) {
    // Failures write errors, and errors are where a careless address or request would show.
    ToleratePlainErrors();
    for (const char* failure : {"Failed to login", "refused the negotiation", "The WebSocket failed", "no answer came"})
        ExpectError(failure);
    faults.Refuse("/Client/LoginWithCustomID");
    faults.Refuse("/api/game/user/login-user");
    faults.Refuse("/gameHub/negotiate");
    Launch();
    Tap("Agree");
    WaitForLog("Failed to login");
    Launch();
    WaitForScene(SceneName::CreateHero);
    Tap("RandomName");
    Tap("Create");
    WaitForScene(SceneName::World);
    heroId = State().CurrentHeroId();
    network.CutConnections();
    faults.Cut("/gameHub/negotiate");
    WaitFor("Disconnected");
    WaitUntilGone("Disconnected", 60);
    WinFight();
    faults.Refuse("/Event/WriteEvents");
    Restart();
    Wait(5);
    Quit();

    const auto secrets = SecretsSent(*this);
    // Without a value of each kind the search would pass by looking for nothing, so a missing kind
    // ends the test here.
    for (const char* kind : {"custom id", "session ticket", "entity token", "game token"})
        ASSERT_TRUE(secrets.contains(kind)) << kind;
    const auto events = faults.Received("/Event/WriteEvents");
    // More than five event calls must have arrived, or too little would have been searched to
    // prove much.
    ASSERT_GT(events.size(), 5u);
    for (const auto& [kind, values] : secrets)
        for (const std::string& secret : values) {
            for (const LogEntry& entry : LogLines())
                EXPECT_TRUE(entry.message.find(secret) == std::string::npos &&
                            entry.stackTrace.find(secret) == std::string::npos)
                    << "the " << kind << " is in the log: " << entry.message;
            for (const sandbox::ReceivedCall& call : events)
                EXPECT_EQ(Json::Serialize(call.arguments).find(secret), std::string::npos)
                    << "the " << kind << " is in an event";
        }
}

} // namespace
} // namespace tolvaris
