/*
 * Carries a hub connection from negotiation and handshake to its loss, and back again. Connect
 * opens a socket and waits for the handshake, while KeepAlive watches the clock and ends with that
 * socket. Frames are decoded on the network's thread; their events reach Heard on the game's
 * thread, where they settle calls, run push handlers or end in Lose. Lose drops the socket, fails
 * the waiting calls and, where allowed, starts Reconnect. DropSocket raises `generation`, which
 * tells flows and deliveries of an earlier socket that they are out of date.
 */
#include "net/HubConnection.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "json/Json.h"
#include "net/Deadline.h"
#include "net/HubNegotiation.h"

namespace tolvaris {
namespace {

double Now() {
    return Scheduler::Current().UnscaledTime();
}

} // namespace

HubConnection::HubConnection(INetwork& network, std::string url, RetryDelay retryDelay)
    : network(network), url(std::move(url)), retryDelay(std::move(retryDelay)) {}

// A failed or cancelled attempt puts the state back to Disconnected, so Start may be called again
// unless the connection was disposed.
Task<> HubConnection::Start(CancellationToken cancellation) {
    if (state != HubConnectionState::Disconnected || lifetime.IsCancellationRequested())
        throw InvalidOperationError("The hub connection is already started, or disposed.");
    state = HubConnectionState::Connecting;
    ScopeGuard failed([this] { state = HubConnectionState::Disconnected; });

    // Joins two reasons to stop, the caller's token and Dispose, in one token for Connect.
    const CancellationSource attempt;
    const Subscription onCancel = cancellation.Register([attempt] { attempt.Cancel(); });
    const Subscription onDispose = lifetime.Token().Register([attempt] { attempt.Cancel(); });
    co_await Connect(attempt.Token());
    failed.Dismiss();
}

void HubConnection::Dispose() {
    if (lifetime.IsCancellationRequested())
        return;
    // Cancelling ends flows that may hold the last references, so this one keeps the object alive
    // to the end of the method.
    const Ref<HubConnection> self = this;
    // Changed before anything is cancelled, so that Reconnect finds its loop condition false when
    // its wait is broken off.
    const HubConnectionState before = std::exchange(state, HubConnectionState::Disconnected);
    DropSocket();
    lifetime.Cancel();
    FailCalls(std::make_exception_ptr(OperationCanceledError()));
    // While still Connecting, no event is raised: the caller of Start learns of the end from its
    // cancelled task.
    if (before == HubConnectionState::Connected || before == HubConnectionState::Reconnecting)
        closed.Raise("");
}

void HubConnection::ConnectAgain() {
    if (state != HubConnectionState::Disconnected || lifetime.IsCancellationRequested() || !retryDelay)
        return;
    state = HubConnectionState::Reconnecting;
    Ignore(Reconnect());
    reconnecting.Raise("as the server had closed the connection");
}

Task<> HubConnection::Connect(CancellationToken cancellation) {
    const HubEndpoint endpoint = co_await NegotiateHub(&network, url, cancellation);

    // Any failure from here on, a cancellation included, drops the socket, and KeepAlive then
    // stops at its next frame.
    ScopeGuard failed([this] { DropSocket(); });
    // A completed source cannot be completed again, so each attempt needs a new one.
    handshake = {};
    socket = network.Open(endpoint.url, MakeListener(), endpoint.headers);
    lastHeard = Now();
    Send(std::string(R"({"protocol":"json","version":1})") + hubSeparator);
    Ignore(KeepAlive());
    // The lambda holds its own copy of the source, which shares its completion with the member, so
    // a late cancellation cannot touch a later attempt's handshake.
    const Subscription onCancel = cancellation.Register([answer = handshake] { answer.TrySetCanceled(); });
    co_await handshake.GetTask();
    failed.Dismiss();

    connectionId = endpoint.connectionId;
    // Set only after the handshake, as InvokeErased lets calls through in this state alone.
    state = HubConnectionState::Connected;
}

Task<> HubConnection::Reconnect() {
    // The flow keeps this object alive, but a disposed one must not go on to ask for an address or connect.
    // A token that the server has forgotten stays refused, however often it is tried.
    bool isRefused = false;
    // The first wait is `retryDelay(0)`; after two failed attempts it is `retryDelay(2)`. A failed
    // Connect leaves the state at Reconnecting, so the loop goes on until one succeeds or Dispose
    // changes the state.
    for (int attempts = 0; state == HubConnectionState::Reconnecting; ++attempts) {
        try {
            co_await DelayUnscaled(retryDelay(attempts), lifetime.Token());
            // If the renewal itself throws, `isRefused` stays true and the next round asks for an
            // address again. Without `renewUrl` the old address is tried again.
            if (isRefused && renewUrl) {
                std::string renewed = co_await renewUrl(lifetime.Token());
                // Dispose may have come during the renewal, and a renewal that ignores its token
                // still returns an address.
                if (lifetime.IsCancellationRequested())
                    co_return;
                url = std::move(renewed);
                isRefused = false;
            }
            co_await Connect(lifetime.Token());
        } catch (const HubUnauthorizedError&) {
            isRefused = true;
            continue;
        } catch (const std::exception&) {
            // This also catches the cancellation by Dispose; the loop condition then ends the
            // flow.
            continue;
        }
        reconnected.Raise(connectionId);
        break;
    }
}

Task<> HubConnection::KeepAlive() {
    // Remembers which socket this flow belongs to, as a reconnection starts a KeepAlive of its
    // own.
    const std::uint64_t watched = generation;
    const double opened = Now();
    for (;;) {
        co_await NextFrame();
        if (generation != watched)
            co_return;

        // Until the handshake, only the time since opening counts: a socket opened at 100 s is
        // given up at 115 s, whatever else has arrived.
        if (!handshake.IsCompleted()) {
            if (Now() - opened >= hubHandshakeSeconds)
                Lose("The server did not answer the handshake in time.", true);
        } else if (Now() - lastHeard >= hubSilenceSeconds) {
            // Silence is tested before the ping, so a connection that is already given up gets no
            // further message.
            Lose("The server has been silent for too long.", true);
        } else if (Now() - lastSent >= hubPingSeconds) {
            // Any Send moves the next ping: after a call sent at 110 s it is due at 125 s.
            Send(std::string(hubPing));
        }
    }
}

// `received` reads the frame at once and returns a closure that hands over the events later, on
// the game's thread. The generation is noted here, before the socket exists, so a closure that is
// still waiting when the socket is dropped does nothing.
WebSocketListener HubConnection::MakeListener() {
    // The socket ends no later than this object, and its listener with it, so `this` is safe on the game's thread.
    const auto deliver = [this, heardOn = generation](const std::vector<HubEvent>& events, bool hasWholeMessages) {
        if (generation == heardOn)
            Heard(events, hasWholeMessages);
    };
    return {
        .received = [reader = std::make_shared<HubReader>(decoders), deliver](std::string_view frame,
                                                                              MessageKind) -> Delivery {
            // A ping gives no event, so the count of messages, not of events, shows whether a
            // whole one has come.
            const std::uint64_t before = reader->MessagesRead();
            std::vector<HubEvent> events = reader->Read(frame);
            return [deliver, events = std::move(events), whole = reader->MessagesRead() != before] {
                deliver(events, whole);
            };
        },
        .closed =
            [this](const std::string& error) {
                Lose(error.empty() ? "The server closed the connection." : error, true);
            },
    };
}

void HubConnection::Heard(const std::vector<HubEvent>& events, bool hasWholeMessages) {
    // A handler may release the last outside reference, and the loop still needs this object.
    const Ref<HubConnection> self = this;
    const std::uint64_t heardOn = generation;
    if (hasWholeMessages)
        lastHeard = Now();
    // If the second of three events loses or disposes the connection, the third is skipped, as it
    // belongs to a dropped socket.
    for (const HubEvent& event : events)
        if (generation == heardOn)
            Handle(event);
}

void HubConnection::Send(std::string message) {
    // Every message counts as a sign of life to the server, so KeepAlive measures its pings from
    // here.
    lastSent = Now();
    socket->Send(std::move(message));
}

void HubConnection::Handle(const HubEvent& event) {
    switch (event.kind) {
    case HubEvent::Kind::Handshake:
        if (event.error)
            Lose("The handshake failed: " + *event.error, true);
        else
            CompletionSource(handshake).TrySetResult();
        break;
    case HubEvent::Kind::Close: Lose(event.error.value_or(""), event.allowReconnect); break;
    case HubEvent::Kind::Completion:
        // The call leaves the map before its waiter resumes. An answer to a call that has timed
        // out or was cancelled finds no entry and is ignored.
        if (const auto call = calls.extract(event.id); call && event.error)
            call.mapped().TrySetException(std::make_exception_ptr(HubError(*event.error)));
        else if (call)
            call.mapped().TrySetResult(event.value);
        break;
    case HubEvent::Kind::Push:
        // The handler may have unsubscribed after the push was decoded but before it was delivered
        // here.
        if (const auto found = pushHandlers.find(event.id); found != pushHandlers.end()) {
            // A copy, as the handler may unsubscribe itself.
            const auto handler = found->second;
            try {
                // An error in one handler must not keep the remaining events of the frame from
                // being handled.
                handler(event.value.get());
            } catch (...) {
                Log::Exception();
            }
        }
        break;
    }
}

void HubConnection::Lose(const std::string& reason, bool mayReconnect) {
    const Ref<HubConnection> self = this;
    // Dropped first, so that nothing more from this socket is heard while callers and event
    // handlers run.
    DropSocket();
    // Not yet connected, the failure goes to the handshake that Connect awaits: Start passes it
    // on, and Reconnect tries again. No event is raised.
    if (state != HubConnectionState::Connected) {
        CompletionSource(handshake).TrySetException(std::make_exception_ptr(NetworkError(reason)));
        return;
    }

    const auto next = mayReconnect && retryDelay ? HubConnectionState::Reconnecting : HubConnectionState::Disconnected;
    // Set before the calls fail, so that a resumed caller already sees the new state and cannot
    // call on the dropped socket.
    state = next;
    if (next == HubConnectionState::Reconnecting)
        Ignore(Reconnect());
    FailCalls(std::make_exception_ptr(NetworkError(reason.empty() ? "The server closed the connection." : reason)));
    // A resumed caller may have disposed the connection, which raises `closed` itself; the check
    // prevents a second, contradictory event.
    if (state == next)
        (next == HubConnectionState::Reconnecting ? reconnecting : closed).Raise(reason);
}

void HubConnection::DropSocket() {
    ++generation;
    socket.reset();
}

void HubConnection::FailCalls(const std::exception_ptr& error) {
    // The map is emptied before any waiter resumes, as each one erases its own id and would
    // otherwise disturb this loop.
    for (const auto& [id, call] : std::exchange(calls, {}))
        call.TrySetException(error);
}

// An answer, a lost connection, the deadline and a cancellation all race to complete one source.
// The first wins, and the guards then clear up after the call.
Task<std::shared_ptr<void>> HubConnection::InvokeErased(std::string target, std::string arguments, HubDecoder decode,
                                                        CancellationToken cancellation) {
    cancellation.ThrowIfCancellationRequested();
    if (state != HubConnectionState::Connected)
        throw InvalidOperationError("The hub method " + target +
                                    " cannot be called while the connection is not active.");

    // Calls and pushes share this counter, so Remove can erase an id from both tables without
    // hitting a stranger.
    const std::uint64_t id = ++lastId;
    const CompletionSource<std::shared_ptr<void>> call = calls[id];
    // Must come before Send, as the answer may be decoded on the network's thread at any time
    // after it.
    decoders->AddCall(id, std::move(decode));
    const ScopeGuard forget([this, id] {
        calls.erase(id);
        decoders->Remove(id);
    });
    // `arguments` goes in as it stands, so it must already be JSON: id 7, target Join and [1] give
    // {"type":1,"invocationId":"7","target":"Join","arguments":[1]} and the separator.
    Send(fmt::format(R"({{"type":1,"invocationId":"{}","target":{},"arguments":{}}}{})", id,
                     Json::Serialize(target, JsonDialect::Hub), arguments, hubSeparator));
    const Subscription onCancel = cancellation.Register([call] { call.TrySetCanceled(); });
    // Ends the deadline's wait as soon as the call is over, however it ends.
    const CancellationSource answered;
    const ScopeGuard stopDeadline([answered] { answered.Cancel(); });
    Ignore(FailAfter(answerDeadlineSeconds,
                     fmt::format("The server did not answer {} within {:g} s.", target, answerDeadlineSeconds), call,
                     answered.Token()));
    co_return co_await call.GetTask();
}

// Each subscription has its own id, so several handlers can hear one target and leave
// independently.
Subscription HubConnection::OnErased(std::string target, HubDecoder decode, std::function<void(const void*)> handler) {
    const std::uint64_t id = ++lastId;
    pushHandlers[id] = std::move(handler);
    decoders->AddPush(id, std::move(target), std::move(decode));
    // The weak reference lets a subscription outlive the connection without keeping it alive.
    return Subscription([weak = WeakRef(this), id] {
        if (const auto self = weak.Lock()) {
            self->pushHandlers.erase(id);
            self->decoders->Remove(id);
        }
    });
}

} // namespace tolvaris
