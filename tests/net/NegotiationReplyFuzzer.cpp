// Whatever a hub answers to the negotiation: each line answers one request, so that redirects can follow.

#include "core/Scheduler.h"
#include "json/JsonError.h"
#include "net/HubNegotiation.h"
#include "tests/fuzzing/FuzzInput.h"

#include <algorithm>

using namespace tolvaris;
using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every request has a deadline, which waits on the thread's clock; the scripted answers come before it ends.
    const Scheduler clock{DateTime::FromCivil(2025, 1, 1)};
    fuzzing::ScriptedNetwork network(fuzzing::LinesOf(data, size));
    try {
        const Task<HubEndpoint> negotiation =
            NegotiateHub(&network, "https://game.test/gameHub?access_token=s3cret", {});
        Require(negotiation.IsCompleted());
        const HubEndpoint endpoint = negotiation.Result();
        // A secure start never ends on a plain connection, and the address names the connection.
        Require(endpoint.url.starts_with("wss://") && endpoint.url.find("id=") != std::string::npos);
    } catch (const NetworkError&) {
    }
    // Each request stays secure, and each header is fit to send.
    for (const HttpRequest& request : network.requests) {
        Require(request.method == "POST" && request.url.starts_with("https://"));
        for (const auto& [name, value] : request.headers)
            Require(std::ranges::none_of(value, [](unsigned char c) { return c < ' ' || c == 0x7F; }));
    }
    return 0;
}
