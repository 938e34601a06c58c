/*
 * Races a request against a timer, with one cancellation source that stops both and also follows
 * the caller's token.
 */
#include "net/Deadline.h"

#include "core/ScopeGuard.h"
#include "net/Url.h"

namespace tolvaris {

Task<HttpResponse> SendWithin(INetwork* network, HttpRequest request, double seconds, CancellationToken cancellation) {
    // Taken before the request is moved away, and redacted because it ends up in an error message.
    const std::string address = Url::Parse(request.url).Redacted();
    const CancellationSource attempt;
    const Subscription onCancel = cancellation.Register([attempt] { attempt.Cancel(); });
    // Leaving by any path stops whichever is still running: the timer after an answer, the request
    // after a timeout.
    const ScopeGuard stop([attempt] { attempt.Cancel(); });
    Task<HttpResponse> sending = network->Send(std::move(request), attempt.Token());
    if (co_await WhenAny(sending, DelayUnscaled(seconds, attempt.Token())) == 1)
        throw TimeoutError(fmt::format("No answer came from {} within {:g} s.", address, seconds));
    co_return co_await sending;
}

} // namespace tolvaris
