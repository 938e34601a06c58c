#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace tolvaris {

namespace asio = boost::asio;
namespace beast = boost::beast;

struct Url;

/// A TCP connection with or without TLS as one type, so that the HTTP and WebSocket templates are
/// instantiated once. Belongs to its I/O thread.
class SocketStream : public std::enable_shared_from_this<SocketStream> {
public:
    using Socket = asio::ip::tcp::socket;

    /// Without a context the stream can only be plain, which spares a program that never connects securely from
    /// setting up TLS at all.
    SocketStream(Socket socket, asio::ssl::context* context);

    /// Connects as a client; for a secure address, verifies the certificate chain and the host name.
    asio::awaitable<void> Dial(Url url);
    /// Performs a server's side of the TLS handshake.
    asio::awaitable<void> AcceptTls();

    /// Fails whatever is under way or still to come.
    void Abort();
    /// Aborts after `limit`, unless it is called again or `NeverExpire` is.
    void ExpireAfter(std::chrono::seconds limit);
    void NeverExpire() { deadline.cancel(); }

    /// Why an operation on this stream failed, fit for an error text.
    std::string Explain(const boost::system::error_code& error);

    // NOLINTBEGIN(readability-identifier-naming): the names of Asio's stream concept
    using executor_type = Socket::executor_type;
    executor_type get_executor() { return socket.get_executor(); }
    Socket& next_layer() { return socket; }

    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler) {
        if (secure)
            tls->async_read_some(buffers, std::forward<Handler>(handler));
        else
            next_layer().async_read_some(buffers, std::forward<Handler>(handler));
    }

    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler) {
        if (secure)
            tls->async_write_some(buffers, std::forward<Handler>(handler));
        else
            next_layer().async_write_some(buffers, std::forward<Handler>(handler));
    }

    /// A WebSocket's own closing handshake already rules out truncation, so that of TLS is skipped.
    template <class Handler>
    friend void async_teardown(beast::role_type role, SocketStream& stream, Handler&& handler) {
        beast::websocket::async_teardown(role, stream.next_layer(), std::forward<Handler>(handler));
    }
    // NOLINTEND(readability-identifier-naming)

private:
    void RequireCertificateFor(const std::string& host);
    void ThrowIfAborted() const;

    Socket socket;
    std::optional<asio::ssl::stream<Socket&>> tls;
    asio::ip::tcp::resolver resolver;
    asio::steady_timer deadline;
    bool secure = false;
    bool aborted = false;
    bool expired = false;
};

} // namespace tolvaris
