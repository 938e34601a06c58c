#pragma once

#include "net/Network.h"

namespace tolvaris {

/// The hub refused the access token, which will not change by trying again.
class HubUnauthorizedError : public NetworkError {
public:
    using NetworkError::NetworkError;
};

/// Where to open a hub's WebSocket.
struct HubEndpoint {
    std::string url;
    HttpHeaders headers;
    std::string connectionId;
};

/// Asks the hub at `hubUrl` for a connection, following its redirects. Fails with NetworkError (HubUnauthorizedError
/// for status 401, TimeoutError when an answer is late) or a cancellation.
Task<HubEndpoint> NegotiateHub(INetwork* network, std::string hubUrl, CancellationToken cancellation);

} // namespace tolvaris
