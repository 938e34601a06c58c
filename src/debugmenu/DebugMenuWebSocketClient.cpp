/*
 * Keeps one WebSocket at a time open to the service and passes JSON and binary channel messages
 * through it. `Run` loops over `Connect`, whose task ends when `OnClosed` completes `closed`, then
 * pauses and connects again. In between, the socket's listener drives the state: `OnOpened` sends
 * the token and the metadata and allows sending, and `OnMessage` takes a message apart and raises
 * the matching event. Exceptions in these steps go to `errorOccurred` and leave the loop running.
 */
#include "debugmenu/DebugMenuWebSocketClient.h"

#include "core/Log.h"
#include "core/Waits.h"
#include "json/JsonError.h"
#include "net/Deadline.h"

#include <fmt/format.h>

namespace tolvaris {

// Keys are written as they stand, in the sorted order of the map, without the camel case that the
// schema applies.
JsonValue MetadataToJson(const DebugMenuMetadata& metadata) {
    JsonValue object = JsonValue::Object();
    for (const auto& [key, value] : metadata)
        object.Set(key, value);
    return object;
}

DebugMenuWebSocketClient::DebugMenuWebSocketClient(INetwork& network, std::string url, std::string token,
                                                   DebugMenuMetadata metadata,
                                                   std::function<void()> connectedAfterHandshake)
    : network(network), url(std::move(url)), token(std::move(token)), metadata(std::move(metadata)),
      connectedAfterHandshake(std::move(connectedAfterHandshake)) {}

Task<> DebugMenuWebSocketClient::Run() {
    while (!disposal.IsCancellationRequested()) {
        try {
            // An empty text is a normal end of the connection; anything else becomes an exception,
            // so that a failed connection and a throwing `Connect` are reported in the same way.
            if (const std::string error = co_await Connect(); !error.empty())
                throw NetworkError(error);
        } catch (...) {
            errorOccurred.Raise(std::current_exception());
        }
        // `Dispose` also completes the task awaited above, so this check ends the loop before a
        // disconnect is logged or the pause begins.
        if (disposal.IsCancellationRequested())
            break;
        Log::Info("Disconnected {}", url);
        // Stands after the handler because a coroutine cannot await inside a catch block. It
        // follows normal ends and failures alike, which keeps an unreachable service from being
        // tried without a break.
        co_await DelayUnscaled(reconnectSeconds, disposal.Token());
    }
}

void DebugMenuWebSocketClient::Dispose() {
    // Cancelled first, because `OnClosed` completes the task that `Run` waits for, and `Run` must
    // find the disposal already set when it resumes. Otherwise it could take this for a lost
    // connection.
    disposal.Cancel();
    OnClosed("");
}

Task<std::string> DebugMenuWebSocketClient::Connect() {
    // A source can be completed only once, so each connection needs a fresh one; with the old one
    // the wait would end at once. It has to be in place before the socket can report anything.
    closed = {};
    WebSocketListener listener;
    listener.opened = [this] { OnOpened(); };
    listener.received = [this](std::string_view message, MessageKind kind) -> Delivery {
        // The delivery carries its own copy of the bytes, so it does not depend on how long the
        // view stays valid after this call.
        return [this, copy = std::string(message), kind] { OnMessage(copy, kind); };
    };
    listener.closed = [this](const std::string& error) { OnClosed(error); };
    // The previous source was cancelled when its connection opened or ended, and its token would
    // stop the new deadline immediately.
    opening = CancellationSource();
    // Started before the socket is opened, so the deadline covers the whole attempt.
    Ignore(CloseUnlessOpened(opening.Token()));
    socket = network.Open(url, std::move(listener));
    // This is a plain function, not a coroutine: the steps above run before `Run` starts to wait,
    // and an exception from them goes straight to its handler.
    return closed.GetTask();
}

Task<> DebugMenuWebSocketClient::CloseUnlessOpened(CancellationToken opened) {
    // Held weakly so that a waiting deadline does not keep a dropped client alive. After the wait
    // `this` may be gone, so members are reached through the locked reference.
    const WeakRef<DebugMenuWebSocketClient> weak(this);
    try {
        co_await DelayUnscaled(answerDeadlineSeconds, std::move(opened));
    } catch (const OperationCanceledError&) {
        // Cancellation is the usual way out: the connection has opened or ended, and no deadline
        // is needed any more.
        co_return;
    }
    if (const auto self = weak.Lock())
        self->OnClosed(fmt::format("No answer came from {} within {:g} s.", self->url, answerDeadlineSeconds));
}

void DebugMenuWebSocketClient::OnOpened() {
    // The callback below may release the last outside reference, and members are still used after
    // it.
    const Ref<DebugMenuWebSocketClient> keepAlive = this;
    opening.Cancel();
    connected = true;
    // The token goes first and the metadata second; the callback runs after both, so what it sends
    // cannot get ahead of them. `connected` is already true by then, or its messages would be
    // dropped.
    socket->Send(token);
    socket->Send(MetadataToJson(metadata).ToString());
    try {
        if (connectedAfterHandshake)
            connectedAfterHandshake();
        Log::Info("Connected {}", url);
    } catch (...) {
        // A throwing callback is only reported; the connection stays open and `connected` stays
        // true.
        errorOccurred.Raise(std::current_exception());
    }
}

// Reached from the listener, the deadline and `Dispose`, so it must bear being called again for
// the same connection, or with no socket at all.
void DebugMenuWebSocketClient::OnClosed(const std::string& error) {
    const Ref<DebugMenuWebSocketClient> keepAlive = this;
    opening.Cancel();
    // Cleared before the socket is released, since `SendJson` and `SendBytes` use the socket on
    // the strength of this flag alone.
    connected = false;
    // The first reason wins: after a missed deadline, a later call with an empty text does not
    // turn the failure into a normal end.
    closed.TrySetResult(error);
    socket.reset();
}

void DebugMenuWebSocketClient::OnMessage(std::string_view message, MessageKind kind) {
    // A subscriber may drop the client while it handles the event, and `errorOccurred` must still
    // exist afterwards.
    const Ref<DebugMenuWebSocketClient> keepAlive = this;
    try {
        if (kind == MessageKind::Text)
            HandleTextMessage(message);
        else
            HandleBinaryMessage(message);
    } catch (...) {
        errorOccurred.Raise(std::current_exception());
    }
}

void DebugMenuWebSocketClient::HandleTextMessage(std::string_view message) {
    try {
        const JsonValue envelope = JsonValue::Parse(message);
        const JsonValue& channel = envelope["channel"];
        const JsonValue& payload = envelope["payload"];
        // The channel is required, whereas a payload may be null; if there is one, it has to be an
        // object, so subscribers need not check for other kinds.
        if (channel.IsNull())
            throw JsonError("the message names no channel");
        if (!payload.IsNull() && payload.Kind() != JsonKind::Object)
            throw JsonError("the payload is no object");
        receivedJson.Raise(channel.AsString(), payload);
    } catch (...) {
        Log::Error("Exception while parsing: {}", message);
        // Logged here, where the text is at hand, and passed on so that `OnMessage` can raise
        // `errorOccurred`. An exception from a subscriber takes this path too, as the event is
        // raised inside the try.
        throw;
    }
}

void DebugMenuWebSocketClient::HandleBinaryMessage(std::string_view message) {
    // Without the cast to unsigned, a length of 200 would be negative where char is signed and
    // turn into a huge size.
    const std::size_t nameLength = static_cast<unsigned char>(At(message, 0));
    // For a length byte of 3 followed by "mapXY", the size is 6 and at least 4 is needed, so the
    // channel is "map" and the payload "XY". A message that ends right after the name has an empty
    // payload.
    if (message.size() < 1 + nameLength)
        ThrowIndexOutOfRange(static_cast<std::int64_t>(nameLength), message.size());
    // Both are views into the received message, not copies.
    receivedBytes.Raise(message.substr(1, nameLength), message.substr(1 + nameLength));
}

void DebugMenuWebSocketClient::SendJson(std::string_view channel, JsonValue payload) {
    // Writes the same envelope that `HandleTextMessage` reads. The flag is tested first, as there
    // may be no socket behind the pointer.
    if (connected)
        socket->Send(JsonValue::Object({{"channel", channel}, {"payload", std::move(payload)}}).ToString());
}

void DebugMenuWebSocketClient::SendBytes(std::string_view channel, std::string_view payload) {
    // Comes before the length check, so without a connection a message is dropped whatever the
    // length of its name.
    if (!connected)
        return;
    // The name's length has to fit the single byte in front of it.
    if (channel.size() > maxChannelNameBytes)
        throw ArgumentError(
            fmt::format("Channel name too long. Length is {}, max is {}.", channel.size(), maxChannelNameBytes));

    std::string message;
    message.reserve(1 + channel.size() + payload.size());
    // The channel "map" with the payload "XY" gives 1 + 3 + 2 = 6 bytes, the first of them 3. Both
    // parts are appended by length, so zero bytes inside the payload are kept.
    message.append(1, static_cast<char>(channel.size())).append(channel).append(payload);
    socket->Send(std::move(message), MessageKind::Binary);
}

} // namespace tolvaris
