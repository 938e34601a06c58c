/*
 * Signs a player in at the account service and then writes events with the entity token that the
 * sign-in gave. Both requests go through Post, which turns network errors, error messages, bad
 * statuses and unreadable answers into a PlayFabError and masks the request's secret in the
 * service's own texts. A sign-in has to come first, because WriteEvents refuses to run without a
 * token.
 */
#include "client/PlayFabClient.h"

#include "json/JsonError.h"
#include "net/Deadline.h"

#include <algorithm>

namespace tolvaris {
namespace {

// Masks each occurrence of `secret`: with "abc", the text "id abc bad" becomes "id *** bad".
std::string Without(std::string_view secret, std::string text) {
    constexpr std::string_view mask = "***";
    // An empty string is found at every position, so the loop below would insert masks without
    // end.
    if (secret.empty())
        return text;
    // The search goes on behind the mask, so a secret that itself consists of asterisks is not
    // found in it again.
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mask.size()))
        text.replace(at, secret.size(), mask);
    return text;
}

std::string TextOf(const JsonValue& value) {
    return value.IsNull() || value.Kind() == JsonKind::String ? value.AsString() : value.ToString();
}

/// A proxy's error page is not JSON; it reads as null.
JsonValue ParseOrNull(std::string_view body) {
    try {
        return JsonValue::Parse(body);
    } catch (const JsonError&) {
        return {};
    }
}

} // namespace

PlayFabClient::PlayFabClient(INetwork& network, PlayFabSettings settings)
    : network(network), settings(std::move(settings)) {}

Task<PlayFabLoginResult> PlayFabClient::LoginWithCustomID(std::string customId, bool createAccount) {
    const JsonValue body =
        JsonValue::Object({{"TitleId", settings.titleId}, {"CustomId", customId}, {"CreateAccount", createAccount}});
    const JsonValue data = co_await Post(
        HttpRequest::PostJson(settings.serverUrl + "/Client/LoginWithCustomID", body.ToString()), customId);

    PlayFabLoginResult result{.playFabId = TextOf(data["PlayFabId"]),
                              .sessionTicket = TextOf(data["SessionTicket"]),
                              .newlyCreated = data["NewlyCreated"] == JsonValue(true)};
    // The game server would refuse an empty ticket, and the start would wait for the wrong reason.
    if (result.playFabId.empty() || result.sessionTicket.empty())
        throw PlayFabError("The account service's answer holds no player or no session ticket.");
    // Stored only once the answer has passed the check, so a failed sign-in leaves an earlier
    // token in place. The token itself is not checked here: a sign-in without a usable one still
    // succeeds, and WriteEvents fails later.
    entityToken = TextOf(data["EntityToken"]["EntityToken"]);
    co_return result;
}

Task<> PlayFabClient::WriteEvents(JsonValue customTags, std::vector<PlayFabEvent> events) {
    // The token becomes a header, which a line break in it would end.
    if (entityToken.empty() || std::ranges::any_of(entityToken, [](unsigned char c) { return c < ' '; }))
        throw PlayFabError("Events can be written only after a sign-in that gave a usable entity token.");

    JsonValue list = JsonValue::Array();
    for (const PlayFabEvent& event : events)
        list.Append(JsonValue::Object(
            {{"EventNamespace", event.eventNamespace}, {"Name", event.name}, {"Payload", event.payload}}));
    const JsonValue body = JsonValue::Object({{"CustomTags", std::move(customTags)}, {"Events", std::move(list)}});

    HttpRequest request = HttpRequest::PostJson(settings.serverUrl + "/Event/WriteEvents", body.ToString());
    request.headers.emplace_back("X-EntityToken", entityToken);
    // The answer's data is dropped, but Post still demands that it is an object.
    co_await Post(std::move(request), entityToken);
}

Task<JsonValue> PlayFabClient::Post(HttpRequest request, std::string secret) {
    HttpResponse reply;
    try {
        reply = co_await SendWithin(&network, std::move(request), answerDeadlineSeconds);
    } catch (const Error& error) {
        throw PlayFabError(error.what());
    }

    const JsonValue answer = ParseOrNull(reply.body);
    // The service's message is looked for before the status, which would otherwise hide it behind
    // a bare status name.
    if (const JsonValue& message = answer["errorMessage"]; !message.IsNull())
        throw PlayFabError(Without(secret, TextOf(message)), Without(secret, TextOf(answer["errorDetails"])));
    if (!reply.IsSuccessful())
        throw PlayFabError("The account service answered " + HttpStatusName(reply.status) + ".");
    if (answer["data"].Kind() != JsonKind::Object)
        throw PlayFabError("The account service's answer is unreadable.");
    co_return answer["data"];
}

} // namespace tolvaris
