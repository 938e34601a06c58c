#include "net/sockets/SocketChannel.h"

#include "net/Url.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <algorithm>
#include <atomic>
#include <deque>

namespace tolvaris {
namespace {

namespace websocket = beast::websocket;

constexpr std::chrono::seconds closeLimit{5};
constexpr std::size_t readSize = std::size_t{64} << 10;
// A peer that has more than this waiting to be sent to it does not keep up, and only grows the queue: it is dropped,
// and reconnects when it can. That is many seconds of a crowded zone's pushes, and the game data many times over.
constexpr std::size_t mostQueuedBytes = std::size_t{8} << 20;

class BeastChannel final : public SocketChannel, public std::enable_shared_from_this<BeastChannel> {
public:
    BeastChannel(std::shared_ptr<SocketStream> connection, std::size_t messageLimit)
        : stream(std::move(connection)), socket(*stream), messageLimit(messageLimit) {
        // The limit is held below, where the message's size is known, so that the refusal can name it.
        socket.read_message_max(0);
    }

    asio::awaitable<void> Connect(Url url, HttpHeaders headers) override {
        socket.set_option(websocket::stream_base::decorator([headers](websocket::request_type& request) {
            request.set(beast::http::field::user_agent, "Tolvaris");
            for (const auto& [name, value] : headers)
                request.set(name, value);
        }));
        websocket::response_type response;
        boost::system::error_code error;
        const std::string authority = url.Authority();
        const std::string target = url.Target();
        co_await socket.async_handshake(response, authority, target, asio::redirect_error(asio::use_awaitable, error));
        if (error == websocket::error::upgrade_declined)
            throw NetworkError("refused with status " + HttpStatusName(static_cast<int>(response.result_int())));
        if (error)
            throw boost::system::system_error(error);
        Opened();
    }

    asio::awaitable<void> Accept(HttpRequest request) override {
        websocket::request_type upgrade(beast::http::string_to_verb(request.method), request.url, 11);
        for (const auto& [name, value] : request.headers)
            upgrade.insert(name, value);
        co_await socket.async_accept(upgrade, asio::use_awaitable);
        Opened();
    }

    asio::awaitable<void> ReadAll(std::function<void(std::string_view, MessageKind)> received) override {
        beast::flat_buffer message;
        for (;;) {
            boost::system::error_code error;
            bytesReceived +=
                co_await socket.async_read_some(message, readSize, asio::redirect_error(asio::use_awaitable, error));
            if (error == websocket::error::closed || (error && closing))
                co_return;
            if (error)
                throw boost::system::system_error(error);
            if (!socket.is_message_done()) {
                // What has come, and the rest of the frame that is read now: for a message of one frame, its size.
                const std::uint64_t announced = message.size() + socket.read_size_hint(1);
                if (announced > messageLimit)
                    throw MessageTooLong("A WebSocket message", announced, messageLimit, false);
                // A message of one frame gets one buffer of its size, not a series that doubles, each copied into the
                // next. Of a message in many frames only the current one is known, so its buffer still doubles.
                if (announced > message.capacity())
                    message.reserve(
                        std::min(messageLimit, std::max(static_cast<std::size_t>(announced), 2 * message.capacity())));
            } else {
                // The last read may have brought more than the size that was announced before it.
                if (message.size() > messageLimit)
                    throw MessageTooLong("A WebSocket message", message.size(), messageLimit, true);
                received({static_cast<const char*>(message.data().data()), message.size()},
                         socket.got_text() ? MessageKind::Text : MessageKind::Binary);
                message.clear();
                if (message.capacity() > 4 * readSize)
                    message.shrink_to_fit();
            }
        }
    }

    void Send(std::string message, MessageKind kind) override {
        if (closing || broken)
            return;
        // Only the backlog counts, so one message may be as large as the limit on messages allows.
        if (queuedBytes > mostQueuedBytes) {
            broken = true;
            stream->Abort();
            return;
        }
        queuedBytes += message.size();
        outbox.emplace_back(std::move(message), kind);
        Flush();
    }

    void Close() override {
        if (std::exchange(closing, true))
            return;
        if (open) {
            stream->ExpireAfter(closeLimit);
            Flush();
        } else {
            stream->Abort();
        }
    }

    std::uint64_t BytesReceived() const override { return bytesReceived; }

private:
    void Opened() {
        stream->NeverExpire();
        open = true;
        Flush();
    }

    void Flush() {
        if (open && !broken && !std::exchange(writing, true)) {
            asio::co_spawn(socket.get_executor(), WriteAll(),
                           [self = shared_from_this()](const std::exception_ptr& error) {
                               if (error) {
                                   self->broken = true;
                                   self->stream->Abort();
                               }
                           });
        }
    }

    asio::awaitable<void> WriteAll() {
        while (!outbox.empty()) {
            socket.text(outbox.front().second == MessageKind::Text);
            co_await socket.async_write(asio::buffer(outbox.front().first), asio::use_awaitable);
            queuedBytes -= outbox.front().first.size();
            outbox.pop_front();
        }
        if (closing)
            co_await socket.async_close(websocket::close_code::normal, asio::use_awaitable);
        else
            writing = false;
    }

    std::shared_ptr<SocketStream> stream;
    websocket::stream<SocketStream&, false> socket;
    std::deque<std::pair<std::string, MessageKind>> outbox;
    std::size_t messageLimit;
    std::size_t queuedBytes = 0;
    std::atomic<std::uint64_t> bytesReceived = 0;
    bool open = false;
    bool writing = false;
    bool closing = false;
    bool broken = false;
};

} // namespace

std::shared_ptr<SocketChannel> SocketChannel::Create(std::shared_ptr<SocketStream> stream, std::size_t messageLimit) {
    return std::make_shared<BeastChannel>(std::move(stream), messageLimit);
}

} // namespace tolvaris
