#pragma once

#include "core/Task.h"
#include "json/JsonValue.h"

#include <string>
#include <vector>

namespace tolvaris {

class INetwork;
struct HttpRequest;

/// Where the account service is.
struct PlayFabSettings {
    /// Scheme, host and optional port, without a trailing slash.
    std::string serverUrl;
    std::string titleId;
};

struct PlayFabLoginResult {
    std::string playFabId;
    /// A secret: the game server takes it as proof of who the player is.
    std::string sessionTicket;
    bool newlyCreated = false;
};

struct PlayFabEvent {
    std::string eventNamespace;
    std::string name;
    JsonValue payload;
};

/// The account service refused a request or could not be reached. `what()` is its error message.
class PlayFabError : public Error {
public:
    explicit PlayFabError(const std::string& errorMessage, std::string errorDetails = {})
        : Error(errorMessage), errorDetails(std::move(errorDetails)) {}

    /// As text; empty when the service gave none.
    std::string errorDetails;
};

/// The two requests that the game makes of the account service. Each fails only with a PlayFabError, whose texts hold
/// no secret.
class PlayFabClient final : public RefCounted {
public:
    PlayFabClient(INetwork& network, PlayFabSettings settings);

    /// On success this client is signed in, and may write events.
    Task<PlayFabLoginResult> LoginWithCustomID(std::string customId, bool createAccount);

    /// `customTags` is an object of strings.
    Task<> WriteEvents(JsonValue customTags, std::vector<PlayFabEvent> events);

private:
    /// Gives the answer's `data`. `secret` is what the request holds that an error must not repeat.
    Task<JsonValue> Post(HttpRequest request, std::string secret);

    INetwork& network;
    PlayFabSettings settings;
    std::string entityToken;
};

} // namespace tolvaris
