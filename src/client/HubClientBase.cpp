/*
 * Carries hub calls out for the area clients and hub pushes back to them. A request has its
 * arguments written at once, waits if the connection is down, and then goes out; a failure on the
 * way becomes a HubReply with an error status. Pushes and timeout reports pass a weak reference
 * and the isDisposed flag first, so neither raises an event on a client that is gone or disposed
 * of.
 */
#include "client/HubClientBase.h"

#include "core/Waits.h"
#include "net/Deadline.h"

namespace tolvaris {
namespace {

constexpr int maxConnectionPolls = 200;
constexpr double connectionPollSeconds = 0.1;

} // namespace

Task<HubReply> HubConnectionExtensions::InvokeUsingResponseAsync(Ref<HubConnection> connection, std::string arguments,
                                                                 std::string methodName, HubReply::Decoder decode,
                                                                 CancellationToken cancellationToken) {
    try {
        co_return co_await connection->Invoke<HubReply>(std::move(methodName), std::move(arguments), decode,
                                                        std::move(cancellationToken));
    } catch (const OperationCanceledError&) {
        // The inner braces fill `status` and leave `result` null.
        co_return {{.code = StatusCodes::Canceled, .message = "Operation canceled"}};
    } catch (const TimeoutError& error) {
        co_return {{.code = StatusCodes::TimedOut, .message = error.what()}};
    } catch (const InvalidOperationError& error) {
        co_return {{.code = StatusCodes::Unavailable, .message = error.what()}};
    } catch (...) {
        co_return {ResponseExtensions::ErrorFromException(std::current_exception())};
    }
}

void HubClientBase::Dispose() {
    isDisposed = true;
    subscriptions.Clear();
}

void HubClientBase::Deliver(std::function<void()> raise) {
    if (!context.mainThreadDispatcher)
        return;
    context.mainThreadDispatcher([weak = WeakRef(this), raise = std::move(raise)] {
        // Checked when the action runs, not when it is queued, so a Dispose in between still stops
        // the push. `self` also keeps the client alive while `raise` uses an event that is its
        // member.
        if (const auto self = weak.Lock(); self && !self->isDisposed)
            raise();
    });
}

// A plain function and not a coroutine: `writeArguments` refers to the caller's arguments, and
// only the finished text goes on to Send.
Task<HubReply> HubClientBase::WriteAndSend(std::string_view method,
                                           const std::function<void(JsonWriter&)>& writeArguments,
                                           HubReply::Decoder decode) {
    JsonWriter writer(JsonDialect::Hub);
    try {
        writeArguments(writer.BeginArray());
    } catch (const JsonError&) {
        return FromResult(HubReply{ResponseExtensions::ErrorFromException(std::current_exception())});
    }
    return Send(std::string(method), writer.EndArray().Take(), decode);
}

Task<HubReply> HubClientBase::Send(std::string method, std::string arguments, HubReply::Decoder decode) {
    try {
        co_await WaitForHealthyConnection();
    } catch (...) {
        co_return {ResponseExtensions::ClientsideError(std::current_exception())};
    }
    const WeakRef<HubClientBase> weak(this);
    HubReply reply = co_await HubConnectionExtensions::InvokeUsingResponseAsync(
        context.connection, std::move(arguments), method, decode, context.lifetimeCancellationToken);
    // The client may have been disposed of while the call waited.
    if (const auto self = weak.Lock(); self && !self->isDisposed && reply.status.code == StatusCodes::TimedOut)
        self->requestTimedOut.Raise(std::move(method));
    co_return reply;
}

Task<> HubClientBase::WaitForHealthyConnection() {
    if (IsHealthy())
        co_return;

    // No scope guard here: handlers may throw, and must not run when the flow is destroyed at exit.
    try {
        pendingRequestStarted.Raise();
        // The state is read before each delay, so a connection that is back after three polls
        // costs about 0.3 s and not the full 200 * 0.1 s.
        for (int poll = 0; poll < maxConnectionPolls && !IsHealthy(); ++poll)
            co_await DelayUnscaled(connectionPollSeconds, context.lifetimeCancellationToken);
    } catch (...) {
        pendingRequestEnded.Raise();
        throw;
    }
    // Outside the try block, since a handler that throws here would otherwise have the event
    // raised a second time.
    pendingRequestEnded.Raise();
}

} // namespace tolvaris
