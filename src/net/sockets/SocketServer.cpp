/*
 * Listens on the loopback address, with TLS when a certificate chain is given, and serves one HTTP
 * request or one WebSocket on each connection. A single io_context drives the accept loop, the
 * periodic tick and a coroutine for each connection, so they take turns on the thread that calls
 * Run. Constructing the server already binds the port and queues both loops, but nothing is ticked
 * or answered before Run.
 */
#include "net/SocketServer.h"

#include "net/HubFraming.h"
#include "net/sockets/SocketChannel.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <csignal>
#include <optional>

namespace tolvaris {
namespace {

namespace http = beast::http;
using Tcp = asio::ip::tcp;

// Counted once from the start of ServeConnection, so the TLS handshake, the request, the wait for
// a reply and its sending share these 30 seconds.
constexpr std::chrono::seconds requestLimit{30};
// Also the polling step of Answer, so a reply that comes late can lie about 20 ms before it is
// noticed.
constexpr std::chrono::milliseconds tickInterval{20};
// Out of file handles, accepting fails at once until a connection ends: waiting, longer each time, spares the core.
constexpr std::chrono::milliseconds firstAcceptPause{10};
constexpr std::chrono::milliseconds longestAcceptPause{1000};

class SocketPeer final : public IPeer {
public:
    // The channel's limit leaves room for the separator on top of a message of the largest size.
    explicit SocketPeer(const std::shared_ptr<SocketStream>& stream)
        : stream(stream), channel(SocketChannel::Create(stream, maxRequestSize + sizeof(hubSeparator))) {}

    void Send(std::string message, MessageKind kind) override { channel->Send(std::move(message), kind); }
    void Close() override { channel->Close(); }
    void Abort() override { stream->Abort(); }

    SocketChannel& Channel() { return *channel; }

private:
    std::shared_ptr<SocketStream> stream;
    std::shared_ptr<SocketChannel> channel;
};

// Moves the body out of `message`, so it can be called once per message. A header that occurs
// twice gives two entries.
HttpRequest ToRequest(http::request<http::string_body>& message) {
    HttpRequest request{
        std::string(message.method_string()), std::string(message.target()), {}, std::move(message.body())};
    for (const auto& field : message)
        request.headers.emplace_back(field.name_string(), field.value());
    return request;
}

} // namespace

class SocketServer::Listener {
public:
    Listener(IServer& server, const Options& options) : server(server), secure(!options.certificateChain.empty()) {
        if (secure) {
            tls.use_certificate_chain(asio::buffer(options.certificateChain));
            tls.use_private_key(asio::buffer(options.privateKey), asio::ssl::context::pem);
        }
        // Port 0 lets the system pick a free port, which is why the real number is read back from
        // the acceptor.
        acceptor = Tcp::acceptor(io, {asio::ip::address_v4::loopback(), options.port});
        port = acceptor.local_endpoint().port();
        if (options.stopOnSignals) {
            signals.emplace(io, SIGTERM, SIGINT);
            // A single wait is enough, since the first signal stops the loop for good.
            signals->async_wait([this](const boost::system::error_code&, int) { Stop(); });
        }
        // An exception that ends either loop, such as one from Tick, leaves through io.run() and
        // so reaches the caller of Run.
        const auto rethrow = [](const std::exception_ptr& error) {
            if (error)
                std::rethrow_exception(error);
        };
        asio::co_spawn(io, AcceptAll(), rethrow);
        asio::co_spawn(io, TickForever(), rethrow);
    }

    std::uint16_t Port() const { return port; }
    void Run() { io.run(); }
    // Makes Run return without finishing the coroutines, which stay suspended until `io` is
    // destroyed. As `io` is not restarted, a later Run returns at once.
    void Stop() { io.stop(); }

private:
    asio::awaitable<void> TickForever() {
        asio::steady_timer timer(io);
        for (;;) {
            server.Tick();
            // The wait counts from the end of a tick, so a slow one delays the next instead of
            // letting calls pile up.
            timer.expires_after(tickInterval);
            co_await timer.async_wait(asio::use_awaitable);
        }
    }

    asio::awaitable<void> AcceptAll() {
        asio::steady_timer pause(io);
        std::chrono::milliseconds pauseLength{0};
        for (;;) {
            boost::system::error_code error;
            // With redirect_error a failed accept lands in `error`; thrown, it would end the loop
            // and Run with it.
            Tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, error));
            if (error == asio::error::operation_aborted)
                co_return;
            if (error) {
                // Doubling 0 gives 0, which the clamp lifts to 10 ms; further failures wait 20, 40
                // and so on to 640, then 1000 ms, as 1280 is cut. One successful accept starts the
                // series over.
                pauseLength = std::clamp(pauseLength * 2, firstAcceptPause, longestAcceptPause);
                pause.expires_after(pauseLength);
                co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, error));
                continue;
            }
            pauseLength = std::chrono::milliseconds{0};
            // Whatever goes wrong with one connection ends that connection only.
            const auto stream = std::make_shared<SocketStream>(std::move(socket), &tls);
            // The handler drops the exception and aborts the stream after a normal end too, which
            // closes the socket and cancels the deadline.
            asio::co_spawn(io, ServeConnection(stream), [stream](const std::exception_ptr&) { stream->Abort(); });
        }
    }

    // Takes the pointer by value so that the coroutine's frame keeps the stream alive after
    // AcceptAll has moved on.
    asio::awaitable<void> ServeConnection(std::shared_ptr<SocketStream> stream) {
        stream->next_layer().set_option(Tcp::no_delay(true));
        stream->ExpireAfter(requestLimit);
        if (secure)
            co_await stream->AcceptTls();
        beast::flat_buffer buffer;
        http::request_parser<http::string_body> parser;
        // A larger body makes the read throw, which ends the connection without a response.
        parser.body_limit(maxRequestSize);
        co_await http::async_read(*stream, buffer, parser, asio::use_awaitable);
        const bool isUpgrade = beast::websocket::is_upgrade(parser.get());
        const HttpRequest request = ToRequest(parser.get());

        // Stays empty after a WebSocket that was accepted and has ended, or when the reply was
        // dropped; then nothing is written and the connection just closes.
        std::optional<HttpResponse> response;
        if (!isUpgrade)
            response = co_await Answer(request);
        else if (!co_await ServeWebSocket(stream, request))
            response = HttpResponse{401, ""};
        if (response) {
            http::response<http::string_body> message;
            message.result(static_cast<unsigned>(response->status));
            message.set(http::field::content_type, "application/json; charset=utf-8");
            message.keep_alive(false);
            message.body() = std::move(response->body);
            // Must follow the body, from whose size it sets Content-Length.
            message.prepare_payload();
            co_await http::async_write(*stream, message, asio::use_awaitable);
        }
    }

    /// Absent when the server drops its reply uncalled.
    asio::awaitable<std::optional<HttpResponse>> Answer(HttpRequest request) {
        const auto response = std::make_shared<std::optional<HttpResponse>>();
        server.Serve(request, [response](HttpResponse answer) { *response = std::move(answer); });
        // Polling keeps the reply free of this thread's objects, so the server may hold it for as long as it likes.
        asio::steady_timer timer(io);
        // The callback holds the second reference, so a count of 1 without a value means that each
        // copy of it is gone and no reply can come. If the server answers within Serve, the loop
        // is skipped.
        while (!*response && response.use_count() > 1) {
            timer.expires_after(tickInterval);
            co_await timer.async_wait(asio::use_awaitable);
        }
        co_return std::move(*response);
    }

    /// False when the server refuses the WebSocket.
    asio::awaitable<bool> ServeWebSocket(std::shared_ptr<SocketStream> stream, HttpRequest request) {
        // Declared before `handler`, so that it outlives it; the reference given to the server
        // ends with this coroutine.
        SocketPeer peer(stream);
        // Asked before the handshake is answered, so a refusal can still go out as a plain HTTP
        // 401.
        const auto handler = server.Accept(request, peer);
        if (!handler)
            co_return false;
        co_await peer.Channel().Accept(request);
        co_await peer.Channel().ReadAll(
            [&](std::string_view message, MessageKind kind) { handler->OnMessage(message, kind); });
        co_return true;
    }

    // Not owned: it must outlive the listener.
    IServer& server;
    bool secure;
    std::uint16_t port = 0;
    // Declared before `io` and so destroyed after it: connections still suspended when `io` goes
    // do not outlive their context.
    asio::ssl::context tls{asio::ssl::context::tls_server};
    asio::io_context io{1};
    Tcp::acceptor acceptor{io};
    std::optional<asio::signal_set> signals;
};

SocketServer::SocketServer(IServer& server, const Options& options) {
    try {
        listener = std::make_unique<Listener>(server, options);
    } catch (const boost::system::system_error& error) {
        // A certificate or key that cannot be loaded ends up here as well as a port that is taken.
        throw NetworkError("Cannot listen on port " + std::to_string(options.port) + ": " + error.code().message());
    }
}

SocketServer::~SocketServer() = default;

std::uint16_t SocketServer::Port() const {
    return listener->Port();
}

void SocketServer::Run() {
    listener->Run();
}

void SocketServer::Stop() {
    listener->Stop();
}

} // namespace tolvaris
