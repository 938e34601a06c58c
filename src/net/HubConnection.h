#pragma once

#include "net/HubConnectionState.h"
#include "net/HubReader.h"
#include "net/Network.h"

namespace tolvaris {

/// The server answered a call with an error, or with something that its decoder could not read.
class HubError : public Error {
public:
    using Error::Error;
};

/// A client of the SignalR hub protocol (JSON over a WebSocket) that pings, notices silence and reconnects.
/// For the game's thread; only the decoders run on the network's. Its own flows keep it alive until `Dispose`.
class HubConnection final : public RefCounted {
public:
    /// The seconds to wait before the next attempt to reconnect, given the number made since the loss.
    using RetryDelay = std::function<double(int previousAttempts)>;

    /// Gives the hub's address with a new access token, for when the server has refused the one it had. The token is
    /// cancelled when the connection is disposed, and the renewal should then end.
    using RenewUrl = std::function<Task<std::string>(CancellationToken)>;

    /// Without `retryDelay` a lost connection stays closed.
    HubConnection(INetwork& network, std::string url, RetryDelay retryDelay = {});

    /// Lets a reconnection that the server refuses as unauthorised ask for a new address before its next attempt.
    void SetUrlRenewal(RenewUrl renewUrl) { this->renewUrl = std::move(renewUrl); }

    /// Negotiates, connects and shakes hands, once. Fails with NetworkError or a cancellation.
    Task<> Start(CancellationToken cancellation = {});
    /// Closes for good: waiting calls fail as cancelled, and `closed` is raised if it had connected.
    void Dispose();
    /// After the server has closed it without leave to reconnect, connects anew as a lost connection does, a new
    /// address included if the old token is refused. Does nothing in any other state, or without a retry delay.
    void ConnectAgain();

    HubConnectionState State() const { return state; }

    /// Calls a hub method; `arguments` is the text of a JSON array. `decode` gets the reply's result, which may not
    /// exist. Fails with InvalidOperationError unless connected, NetworkError when the connection is lost, TimeoutError
    /// when no answer has come within `answerDeadlineSeconds`, HubError, or a cancellation.
    template <class T>
    Task<T> Invoke(std::string target, std::string arguments, std::function<T(JsonView)> decode,
                   CancellationToken cancellation = {}) {
        const std::shared_ptr<void> value = co_await InvokeErased(std::move(target), std::move(arguments),
                                                                  Erase(std::move(decode)), std::move(cancellation));
        co_return std::move(*static_cast<T*>(value.get()));
    }

    /// Hears a push; `decode` gets its first argument. An error of either function is logged.
    template <class T>
    Subscription On(std::string target, std::function<T(JsonView)> decode, std::function<void(const T&)> handler) {
        return OnErased(std::move(target), Erase(std::move(decode)),
                        [handler = std::move(handler)](const void* value) { handler(*static_cast<const T*>(value)); });
    }

    /// The connection was lost, for this reason.
    Event<const std::string&> reconnecting;
    /// It is back, with this connection id.
    Event<const std::string&> reconnected;
    /// It has ended for good; the reason is empty after `Dispose` or the server's plain goodbye.
    Event<const std::string&> closed;

private:
    template <class T>
    static HubDecoder Erase(std::function<T(JsonView)> decode) {
        return [decode = std::move(decode)](JsonView json) { return std::make_shared<T>(decode(json)); };
    }

    Task<std::shared_ptr<void>> InvokeErased(std::string target, std::string arguments, HubDecoder decode,
                                             CancellationToken cancellation);
    Subscription OnErased(std::string target, HubDecoder decode, std::function<void(const void*)> handler);

    Task<> Connect(CancellationToken cancellation);
    Task<> Reconnect();
    Task<> KeepAlive();
    WebSocketListener MakeListener();
    /// The connection lives on whole messages, pings included; bytes of one that never ends do not count.
    void Heard(const std::vector<HubEvent>& events, bool hasWholeMessages);
    void Send(std::string message);
    void Handle(const HubEvent& event);
    void Lose(const std::string& reason, bool mayReconnect);
    void DropSocket();
    void FailCalls(const std::exception_ptr& error);

    INetwork& network;
    std::string url;
    RetryDelay retryDelay;
    RenewUrl renewUrl;
    HubConnectionState state = HubConnectionState::Disconnected;
    CancellationSource lifetime;

    std::unique_ptr<IWebSocket> socket;
    /// Changes when `socket` does, so that what belongs to an earlier one can tell.
    std::uint64_t generation = 0;
    std::string connectionId;
    CompletionSource<> handshake;
    double lastSent = 0;
    double lastHeard = 0;

    std::uint64_t lastId = 0;
    std::shared_ptr<HubDecoders> decoders = std::make_shared<HubDecoders>();
    std::map<std::uint64_t, CompletionSource<std::shared_ptr<void>>> calls;
    std::map<std::uint64_t, std::function<void(const void*)>> pushHandlers;
};

} // namespace tolvaris
