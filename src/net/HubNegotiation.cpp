/*
 * Asks a hub over HTTP where and with which token its WebSocket is to be opened. Each round posts
 * to the negotiation address, and ReadOffer turns the answer into an Offer, which is an error, a
 * redirect or a connection. A redirect replaces both the address and the headers for the next
 * round. The final offer becomes the endpoint, with the headers of the last request.
 */
#include "net/HubNegotiation.h"

#include "json/JsonDocument.h"
#include "net/Deadline.h"
#include "net/Url.h"

namespace tolvaris {
namespace {

// Allows eleven requests in all: the first and one after each of ten redirects.
constexpr int mostRedirects = 10;

struct Offer {
    std::string error;
    std::string redirectUrl;
    std::string accessToken;
    std::string connectionId;
    /// What the server wants to see as `id`.
    std::string token;
    bool hasWebSockets = false;
};

std::string TextOf(JsonView value) {
    return std::string(value.AsString());
}

Offer ReadOffer(std::string_view body) try {
    JsonDocument document;
    const JsonView root = document.Parse(body);
    Offer offer{TextOf(root["error"]), TextOf(root["url"]), TextOf(root["accessToken"]), TextOf(root["connectionId"])};
    const JsonView version = root["negotiateVersion"];
    // From version 1 on the server sends a separate connection token; with version 0 or none, the
    // connection id serves as `id` too.
    offer.token = !version.IsNull() && version.AsInt64() > 0 ? TextOf(root["connectionToken"]) : offer.connectionId;
    if (const JsonView transports = root["availableTransports"]; !transports.IsNull())
        for (const JsonView transport : transports.Elements())
            offer.hasWebSockets |= TextOf(transport["transport"]) == "WebSockets";
    return offer;
} catch (const JsonError&) {
    // The parser's text is left out: it might quote the answer, which holds tokens.
    throw NetworkError("The hub's negotiation answer is unreadable.");
}

// Takes the address by value, so the caller's keeps the hub's own path. Both "/game" and "/game/"
// give "/game/negotiate", and a version already in the query stays.
std::string NegotiationAddress(Url hub) {
    hub.path += hub.path.ends_with('/') ? "negotiate" : "/negotiate";
    if (!hub.Parameter("negotiateVersion"))
        hub.AddParameter("negotiateVersion", "1");
    return hub.ToString();
}

HttpHeaders BearerHeader(const std::string& token) {
    // A line break within the token would end the header early and start another.
    if (std::ranges::any_of(token, [](unsigned char c) { return c <= ' ' || c == 0x7F; }))
        throw NetworkError("The hub's access token holds a blank or a control character.");
    return {{"Authorization", "Bearer " + token}};
}

} // namespace

Task<HubEndpoint> NegotiateHub(INetwork* network, std::string hubUrl, CancellationToken cancellation) {
    Url hub = Url::Parse(hubUrl);
    HttpHeaders headers;
    for (int redirects = 0; redirects <= mostRedirects; ++redirects) {
        const HttpResponse response = co_await SendWithin(network, {"POST", NegotiationAddress(hub), headers},
                                                          answerDeadlineSeconds, cancellation);
        // Has its own type so that a reconnection can tell a refused token from other failures and
        // ask for a new address.
        if (response.status == 401)
            throw HubUnauthorizedError("The hub at " + hub.Redacted() + " refused the negotiation: Unauthorized");
        if (!response.IsSuccessful())
            throw NetworkError("The hub at " + hub.Redacted() +
                               " refused the negotiation: " + HttpStatusName(response.status));

        const Offer offer = ReadOffer(response.body);
        if (!offer.error.empty())
            throw NetworkError("The hub refused the negotiation: " + offer.error);
        // A redirect is followed before transports are looked at, as only the last server's offer
        // counts.
        if (offer.redirectUrl.empty()) {
            if (!offer.hasWebSockets)
                throw NetworkError("The hub does not offer WebSockets, the only transport that this client speaks.");
            if (offer.token.empty())
                throw NetworkError("The hub's negotiation answer names no connection.");
            // The scheme follows that of the last negotiation: https gives wss and http gives ws.
            hub.scheme = hub.IsSecure() ? "wss" : "ws";
            hub.AddParameter("id", offer.token);
            co_return HubEndpoint{hub.ToString(), headers, offer.connectionId};
        }

        const Url next = Url::Parse(offer.redirectUrl);
        // Going from http to https is allowed; the other way would send the token unencrypted.
        if (hub.IsSecure() && !next.IsSecure())
            throw NetworkError("The hub redirects from https to http.");
        // One server's token is not shown to the next.
        headers = offer.accessToken.empty() ? HttpHeaders{} : BearerHeader(offer.accessToken);
        hub = next;
    }
    throw NetworkError("The hub redirects too often.");
}

} // namespace tolvaris
