#pragma once

#include "core/Cancellation.h"
#include "core/Task.h"
#include "net/Http.h"
#include "net/WebSocket.h"

#include <memory>

namespace tolvaris {

/// HTTP and WebSocket as the game's thread sees them. No answer ever arrives inside the call that asks for it.
class INetwork {
public:
    virtual ~INetwork() = default;

    /// Completes with the answer, whatever its status. Fails with `NetworkError` when none comes, or with a
    /// cancellation.
    virtual Task<HttpResponse> Send(HttpRequest request, CancellationToken cancellation = {}) = 0;

    /// Starts to connect to a ws(s) or http(s) address. `listener.opened` or `listener.closed` follows;
    /// messages sent before that wait for the connection.
    virtual std::unique_ptr<IWebSocket> Open(std::string url, WebSocketListener listener, HttpHeaders headers = {}) = 0;
};

} // namespace tolvaris
