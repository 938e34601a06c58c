#pragma once

#include "net/Network.h"

namespace tolvaris {

/// Where to open a hub's WebSocket.
struct HubEndpoint {
    std::string url;
    HttpHeaders headers;
    std::string connectionId;
};

/// Asks the hub at `hubUrl` for a connection, following its redirects. Fails with NetworkError or a cancellation.
Task<HubEndpoint> NegotiateHub(INetwork* network, std::string hubUrl, CancellationToken cancellation);

} // namespace tolvaris
