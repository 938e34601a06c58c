#pragma once

#include "net/Server.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tolvaris {

/// Puts an `IServer` on a loopback port. All its calls come from the thread that calls `Run`.
class SocketServer {
public:
    struct Options {
        /// 0 picks a free port.
        std::uint16_t port = 0;
        /// With both given, in PEM, it speaks TLS.
        std::string certificateChain;
        std::string privateKey;
        /// Whether SIGTERM and SIGINT end `Run`.
        bool stopOnSignals = false;
    };

    /// Listens at once. Throws `NetworkError` when the port is taken.
    SocketServer(IServer& server, const Options& options);
    ~SocketServer();

    std::uint16_t Port() const;

    /// Serves until `Stop`.
    void Run();
    /// Safe from any thread, also before `Run`.
    void Stop();

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};

} // namespace tolvaris
