/*
 * Runs HTTP exchanges and client WebSockets as coroutines on one network thread, and brings their
 * results back to the game's thread through MainThreadQueue. Send starts Exchange and keeps its
 * CompletionSource in a map that is touched on the game's thread; the network's thread carries
 * just the number. Open makes a ClientSocket, whose Run dials, upgrades and reads, and whose Relay
 * reaches the listener while the socket lives. Streams and channels are created on the game's
 * thread and from then on used on the network's, which is why sending, closing and aborting are
 * posted to the context. Io is shared, so a socket may outlive the network.
 */
#include "net/SocketNetwork.h"

#include "core/ScopeGuard.h"
#include "net/HubFraming.h"
#include "net/Url.h"
#include "net/sockets/SocketChannel.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <cctype>
#include <optional>

namespace tolvaris {

struct SocketNetwork::Io {
    /// Made before the first secure stream, or at start for a certificate file, so that a game that only
    /// connects in the clear never sets up TLS.
    std::optional<asio::ssl::context> tls;
    // Declared after tls so that it is destroyed first: coroutines that never finished go with it,
    // and their streams were given a pointer to tls.
    asio::io_context context;
    // Without this, run() would return as soon as there was nothing to do, and the thread would
    // end before the first request.
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{context.get_executor()};
    bool trustsTheSystem = false;

    asio::ssl::context& Tls() {
        if (!tls) {
            tls.emplace(asio::ssl::context::tls_client);
            SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
        }
        return *tls;
    }

    /// On the game's thread. The system's authorities are read before the first secure stream, and not at start:
    /// reading them takes longer than opening the window.
    std::shared_ptr<SocketStream> NewStream(bool secure) {
        if (!secure)
            return std::make_shared<SocketStream>(SocketStream::Socket(context), nullptr);
        // Done once, and before a secure stream exists, so the context is no longer changed when
        // the network's thread begins to use it. Authorities loaded from a file stay in place
        // beside these.
        if (!trustsTheSystem) {
            Tls().set_default_verify_paths();
            trustsTheSystem = true;
        }
        return std::make_shared<SocketStream>(SocketStream::Socket(context), &*tls);
    }
};

namespace {

namespace http = beast::http;

constexpr std::chrono::seconds timeLimit{100};

// A line break inside a value would end its header and begin another. Tabs are refused too, while
// the bytes of UTF-8 text pass, because they are compared unsigned.
void RequireSingleLines(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers)
        if (std::ranges::any_of(value, [](unsigned char c) { return c < ' '; }))
            throw NetworkError("The header " + name + " holds a control character.");
}

// Rethrows to tell the kinds of failure apart: the stream puts an error code into words, and any
// other exception brings its own message.
std::string Explain(const std::exception_ptr& error, SocketStream& stream) {
    try {
        std::rethrow_exception(error);
    } catch (const boost::system::system_error& failure) {
        return stream.Explain(failure.code());
    } catch (...) {
        return MessageOf(error);
    }
}

// Takes its arguments by value, because the coroutine outlives the call that starts it. What it
// throws, a bad header included, reaches the completion handler in Send.
asio::awaitable<HttpResponse> Exchange(std::shared_ptr<SocketStream> stream, Url url, HttpRequest request) {
    RequireSingleLines(request.headers);
    http::request<http::string_body> message;
    message.method_string(request.method);
    message.target(url.Target());
    message.set(http::field::host, url.Authority());
    message.set(http::field::user_agent, "Tolvaris");
    message.keep_alive(false);
    // Set after the defaults, so a caller's header replaces one of the same name.
    for (const auto& [name, value] : request.headers)
        message.set(name, value);
    message.body() = std::move(request.body);
    // Derives Content-Length from the body, so the body must be in place by now.
    message.prepare_payload();

    stream->ExpireAfter(timeLimit);
    co_await stream->Dial(url);
    co_await http::async_write(*stream, message, asio::use_awaitable);

    // Serves both reads, since reading the header may already bring in the start of the body.
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // The parser would refuse a long body on its header already, without saying how long it is.
    parser.body_limit(boost::none);
    co_await http::async_read_header(*stream, buffer, parser, asio::use_awaitable);
    // Still needed for a body that comes without a Content-Length, such as a chunked one, which
    // the check below cannot see.
    parser.body_limit(maxMessageSize);
    if (const auto length = parser.content_length()) {
        if (*length > maxMessageSize)
            throw MessageTooLong("An HTTP body", *length, maxMessageSize, true);
        // Reserved after the check, so an announced length cannot claim more than maxMessageSize.
        parser.get().body().reserve(static_cast<std::size_t>(*length));
    }
    co_await http::async_read(*stream, buffer, parser, asio::use_awaitable);
    co_return HttpResponse{static_cast<int>(parser.get().result_int()), std::move(parser.get().body())};
}

/// Before the address is parsed, which fails later, on the stream's own thread, and then opens no stream anyway.
bool IsSecure(std::string_view address) {
    const auto startsWith = [address](std::string_view scheme) {
        return address.size() >= scheme.size() &&
               std::ranges::equal(address.substr(0, scheme.size()), scheme,
                                  [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    return startsWith("wss:") || startsWith("https:");
}

class ClientSocket final : public IWebSocket {
public:
    ClientSocket(std::shared_ptr<SocketNetwork::Io> network, const MainThreadQueue& mainThread, std::string address,
                 WebSocketListener heard, HttpHeaders headers)
        : io(std::move(network)) {
        // received runs on the network's thread, so it is taken out of the listener and handed to
        // Run. The rest of the listener is used on the game's thread.
        auto received = std::exchange(heard.received, nullptr);
        listener = std::make_shared<WebSocketListener>(std::move(heard));
        const auto stream = io->NewStream(IsSecure(address));
        // A hub message of the largest size comes with the byte that ends it, in a WebSocket message of its own.
        channel = SocketChannel::Create(stream, maxMessageSize + sizeof(hubSeparator));

        const Relay relay{mainThread, listener};
        asio::co_spawn(io->context,
                       Run(stream, channel, std::move(address), std::move(headers), std::move(received), relay),
                       [stream, relay](const std::exception_ptr& error) {
                           // Run returns normally when the peer closed properly, and the text is
                           // then empty. Nothing more is posted by Run at this point, so closed is
                           // the last thing posted for the listener.
                           std::string text = error ? "The WebSocket failed: " + Explain(error, *stream) : "";
                           stream->Abort();
                           relay.Post([text = std::move(text)](WebSocketListener& listener) {
                               if (listener.closed)
                                   listener.closed(text);
                           });
                       });
    }

    ~ClientSocket() override {
        // Posted behind earlier sends, so those reach the channel before Close does. The listener
        // goes with this object, and callbacks still queued for it then do nothing.
        asio::post(io->context, [channel = std::move(channel)] { channel->Close(); });
    }

    void Send(std::string message, MessageKind kind) override {
        // Holds the channel itself, because the socket may be gone when this runs.
        asio::post(io->context, [channel = channel, message = std::move(message), kind]() mutable {
            channel->Send(std::move(message), kind);
        });
    }

    std::uint64_t BytesReceived() const override { return channel->BytesReceived(); }

private:
    /// Reaches the listener on the game's thread for as long as its socket exists.
    struct Relay {
        MainThreadQueue mainThread;
        std::weak_ptr<WebSocketListener> listener;

        void Post(std::function<void(WebSocketListener&)> action) const {
            mainThread.Post([weak = listener, action = std::move(action)] {
                // Locked on the game's thread, and held until the action returns, so a callback
                // may destroy its own socket.
                if (const auto listener = weak.lock())
                    action(*listener);
            });
        }
    };

    // Static and given everything by value, because the socket may be destroyed while this is
    // suspended. A malformed address or header throws here and so arrives as closed.
    static asio::awaitable<void> Run(std::shared_ptr<SocketStream> stream, std::shared_ptr<SocketChannel> channel,
                                     std::string address, HttpHeaders headers,
                                     decltype(WebSocketListener::received) received, Relay relay) {
        const Url url = Url::Parse(address);
        RequireSingleLines(headers);
        // Covers dialing and the upgrade; the channel lifts the limit once Connect has succeeded,
        // so an idle connection does not expire.
        stream->ExpireAfter(timeLimit);
        co_await stream->Dial(url);
        co_await channel->Connect(url, headers);
        relay.Post([](WebSocketListener& listener) {
            if (listener.opened)
                listener.opened();
        });
        // The message is a view of the channel's buffer, which is cleared after this call, so
        // received must copy what it keeps. If it throws, ReadAll and Run end with that error, and
        // closed reports it.
        co_await channel->ReadAll([&](std::string_view message, MessageKind kind) {
            if (Delivery delivery = received ? received(message, kind) : nullptr)
                relay.Post([delivery = std::move(delivery)](WebSocketListener&) { delivery(); });
        });
    }

    std::shared_ptr<SocketNetwork::Io> io;
    std::shared_ptr<SocketChannel> channel;
    std::shared_ptr<WebSocketListener> listener;
};

} // namespace

SocketNetwork::SocketNetwork(MainThreadQueue mainThread, const std::string& caFile)
    : mainThread(std::move(mainThread)), io(std::make_shared<Io>()) {
    boost::system::error_code error;
    if (!caFile.empty())
        io->Tls().load_verify_file(caFile, error);
    if (error)
        throw NetworkError("Cannot read the certificates of " + caFile + ": " + error.message());
    // Started last: an exception thrown above with the thread already running would destroy a
    // joinable std::thread and end the process.
    thread = std::thread([&context = io->context] { context.run(); });
}

SocketNetwork::~SocketNetwork() {
    // Stopping behind what is already queued lets sockets that were just closed say goodbye.
    asio::post(io->context, [&context = io->context] { asio::post(context, [&context] { context.stop(); }); });
    // The stop posted above is what ends run(), as keepRunning does not let it go idle. Joining
    // first keeps the members in place while the thread still uses them.
    thread.join();
}

Task<HttpResponse> SocketNetwork::Send(HttpRequest request, CancellationToken cancellation) {
    cancellation.ThrowIfCancellationRequested();
    const Url url = Url::Parse(request.url);
    const std::uint64_t number = ++lastRequest;
    const CompletionSource<HttpResponse> answer = (*requests)[number];
    // Weak, because both the posted result and the guard below may run after the network is gone.
    const std::weak_ptr<Requests> weakRequests = requests;

    auto stream = io->NewStream(url.IsSecure());
    asio::co_spawn(io->context, Exchange(stream, url, std::move(request)),
                   [stream, url, number, weakRequests, mainThread = mainThread](const std::exception_ptr& error,
                                                                                HttpResponse response) {
                       std::optional<std::string> failure;
                       if (error)
                           failure = "The request to " + url.Redacted() + " failed: " + Explain(error, *stream);
                       stream->Abort();
                       mainThread.Post([=, response = std::move(response)]() mutable {
                           // The entry is missing when the request was cancelled or its task
                           // dropped, and the late result is then discarded.
                           const auto requests = weakRequests.lock();
                           if (!requests || !requests->contains(number))
                               return;
                           // A copy, because completing it may resume the waiting coroutine, whose
                           // guard erases the entry from the map.
                           const auto waiting = requests->at(number);
                           if (failure)
                               waiting.TrySetException(std::make_exception_ptr(NetworkError(*failure)));
                           else
                               waiting.TrySetResult(std::move(response));
                       });
                   });

    // However this flow ends, the stream ends with it, on the thread that it belongs to.
    const ScopeGuard forget([&stream, number, weakRequests, io = io] {
        // After a cancellation the exchange is still under way, and this is what cuts it off.
        asio::post(io->context, [stream = std::move(stream)] { stream->Abort(); });
        if (const auto requests = weakRequests.lock())
            requests->erase(number);
    });
    // Cancelling wakes the wait below at once; leaving the coroutine then runs the guard.
    const Subscription onCancel = cancellation.Register([answer] { answer.TrySetCanceled(); });
    co_return co_await answer.GetTask();
}

std::unique_ptr<IWebSocket> SocketNetwork::Open(std::string url, WebSocketListener listener, HttpHeaders headers) {
    return std::make_unique<ClientSocket>(io, mainThread, std::move(url), std::move(listener), std::move(headers));
}

} // namespace tolvaris
