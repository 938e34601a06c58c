#pragma once

#include "core/Waits.h"
#include "net/Network.h"

#include <memory>

namespace tolvaris {

/// No answer came in time. The peer may be slow or gone; trying again is the caller's choice.
class TimeoutError : public NetworkError {
public:
    using NetworkError::NetworkError;
};

/// How long a request or a hub call may wait for its answer, in real seconds. A phone on a poor mobile link sees round
/// trips of one to three seconds and loses packets, so that opening a TLS connection can take ten; the largest answer,
/// the game data of a few hundred KB, needs about fifteen at the 100 kbit/s of such a link. Twice that still tells a
/// gone server from a slow one before a player gives up on the screen.
inline constexpr double answerDeadlineSeconds = 30;

/// Fails `pending` with a TimeoutError that says `what` once `seconds` of real time have passed, unless `stop` is
/// cancelled first, which ends the wait quietly.
template <class T>
Task<> FailAfter(double seconds, std::string what, CompletionSource<T> pending, CancellationToken stop) {
    try {
        co_await DelayUnscaled(seconds, std::move(stop));
    } catch (const OperationCanceledError&) {
        co_return;
    }
    pending.TrySetException(std::make_exception_ptr(TimeoutError(what)));
}

/// Sends a request that fails with a TimeoutError when no answer has come within `seconds` of real time.
Task<HttpResponse> SendWithin(INetwork* network, HttpRequest request, double seconds,
                              CancellationToken cancellation = {});

} // namespace tolvaris
