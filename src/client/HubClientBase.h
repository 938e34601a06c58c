#pragma once

#include "client/HubReply.h"
#include "client/MainThreadDispatcher.h"
#include "net/HubConnection.h"
#include "protocol/HubCalls.h"
#include "protocol/ResponseExtensions.h"

namespace tolvaris {

namespace HubConnectionExtensions {

/// Calls a hub method and never fails: a cancellation gives status 499, an inactive connection 503, a call that had no
/// answer in time 408, the rest 500.
Task<HubReply> InvokeUsingResponseAsync(Ref<HubConnection> connection, std::string arguments, std::string methodName,
                                        HubReply::Decoder decode, CancellationToken cancellationToken);

} // namespace HubConnectionExtensions

/// What all area clients share.
struct HubClientContext {
    Ref<HubConnection> connection;
    /// Without one, pushes are dropped.
    MainThreadDispatcher mainThreadDispatcher;
    /// Ends the waits for the connection and the calls under way.
    CancellationToken lifetimeCancellationToken;
};

/// The base of the area clients: waits for the connection, sends, and turns every failure into an envelope.
class HubClientBase : public RefCounted {
public:
    explicit HubClientBase(HubClientContext context) : context(std::move(context)) {}

    /// No push is delivered afterwards, not even one that the dispatcher holds.
    void Dispose();

    /// A request found the connection down and waits for it.
    Event<> pendingRequestStarted;
    /// That wait is over, however it ended.
    Event<> pendingRequestEnded;
    /// A call ended with status 408. Carries its hub method.
    Event<std::string> requestTimedOut;

protected:
    template <class Result, class... Parameters>
    Task<Response<Result>> SendRequest(HubCall<Result(Parameters...)> call,
                                       const std::type_identity_t<Parameters>&... arguments) {
        const auto write = [&]([[maybe_unused]] JsonWriter& writer) { (Json::Write(writer, arguments), ...); };
        return HubReply::ToResponse<Result>(WriteAndSend(call.method, write, &HubReply::Decode<Result>));
    }

    /// Raises `event`, a member of the derived class, for each such push.
    template <class Payload>
    void Subscribe(HubPush<Payload> push, Event<const Payload&>& event) {
        subscriptions += context.connection->On<Payload>(
            std::string(push.method), &Json::Read<Payload>,
            [this, &event](const Payload& payload) { Deliver([&event, payload] { event.Raise(payload); }); });
    }

private:
    void Deliver(std::function<void()> raise);

    /// Writes the arguments before it returns, since they are the caller's.
    Task<HubReply> WriteAndSend(std::string_view method, const std::function<void(JsonWriter&)>& writeArguments,
                                HubReply::Decoder decode);
    Task<HubReply> Send(std::string method, std::string arguments, HubReply::Decoder decode);

    /// Gives up without an error after about 20 s; the request then goes out anyway and is refused.
    Task<> WaitForHealthyConnection();
    bool IsHealthy() const { return context.connection->State() == HubConnectionState::Connected; }

    HubClientContext context;
    Subscriptions subscriptions;
    bool isDisposed = false;
};

} // namespace tolvaris
