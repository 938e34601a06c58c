/*
 * Carries one connection over plain TCP or TLS, where `secure` picks the layer for each read and
 * write. It becomes true only in Dial or AcceptTls, and both refuse TLS if the constructor got no
 * context. The deadline ends in Abort, which closes the socket so that pending operations fail.
 */
#include "net/sockets/SocketStream.h"

#include "net/Http.h"
#include "net/Url.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <openssl/x509v3.h>

namespace tolvaris {

SocketStream::SocketStream(Socket socket, asio::ssl::context* context)
    : socket(std::move(socket)), resolver(this->socket.get_executor()), deadline(this->socket.get_executor()) {
    // The TLS layer refers to the member socket, not the moved-from parameter, so the socket must
    // stay where it is.
    if (context)
        tls.emplace(this->socket, *context);
}

asio::awaitable<void> SocketStream::Dial(Url url) {
    secure = url.IsSecure();
    if (secure && !tls)
        throw NetworkError("this connection was opened without TLS");
    if (url.port.empty())
        url.port = secure ? "443" : "80";
    ThrowIfAborted();
    const auto endpoints = co_await resolver.async_resolve(url.host, url.port, asio::use_awaitable);
    // An Abort during the lookup closes a socket that is not open yet; without this second check
    // async_connect would open it afresh and the abort would be lost.
    ThrowIfAborted();
    co_await asio::async_connect(next_layer(), endpoints, asio::use_awaitable);
    next_layer().set_option(asio::ip::tcp::no_delay(true));
    if (secure) {
        // Has to precede the handshake, which does the verifying.
        RequireCertificateFor(url.host);
        co_await tls->async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
    }
}

asio::awaitable<void> SocketStream::AcceptTls() {
    if (!tls)
        throw NetworkError("this connection was opened without TLS");
    secure = true;
    co_await tls->async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
}

void SocketStream::RequireCertificateFor(const std::string& host) {
    SSL* session = tls->native_handle();
    tls->set_verify_mode(asio::ssl::verify_peer);
    SSL_set_hostflags(session, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    const bool isIpAddress = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(session), host.c_str()) == 1;
    if (!isIpAddress &&
        (SSL_set1_host(session, host.c_str()) != 1 || SSL_set_tlsext_host_name(session, host.c_str()) != 1)) {
        throw NetworkError("the host name cannot be verified");
    }
}

void SocketStream::ThrowIfAborted() const {
    if (aborted)
        throw boost::system::system_error(asio::error::operation_aborted);
}

void SocketStream::Abort() {
    aborted = true;
    resolver.cancel();
    deadline.cancel();
    boost::system::error_code ignored;
    next_layer().close(ignored);
}

void SocketStream::ExpireAfter(std::chrono::seconds limit) {
    deadline.expires_after(limit);
    // Cancelling or setting the timer anew completes the old wait with an error, which is ignored.
    // The weak pointer keeps a waiting deadline from prolonging the stream's life, but requires
    // that a shared_ptr owns the stream.
    deadline.async_wait([weak = weak_from_this()](const boost::system::error_code& error) {
        if (const auto self = weak.lock(); self && !error) {
            self->expired = true;
            self->Abort();
        }
    });
}

std::string SocketStream::Explain(const boost::system::error_code& error) {
    // Checked first, since an expired deadline otherwise shows up as a mere cancelled operation.
    if (expired)
        return "timed out";
    if (const auto verdict = tls ? SSL_get_verify_result(tls->native_handle()) : X509_V_OK; verdict != X509_V_OK)
        return std::string("certificate refused: ") + X509_verify_cert_error_string(verdict);
    return error.message();
}

} // namespace tolvaris
