/*
 * A source and its tokens share one state. Cancel sets the flag before it raises the callbacks, so
 * a Cancel from inside one does nothing.
 */
#include "core/Cancellation.h"

namespace tolvaris {

Subscription CancellationToken::Register(std::function<void()> callback) const {
    if (IsCancellationRequested())
        callback();
    else if (state)
        return state->callbacks.Subscribe(std::move(callback));
    return {};
}

CancellationSource::CancellationSource() {
    token.state = std::make_shared<CancellationToken::State>();
}

void CancellationSource::Cancel() const {
    const auto state = token.state;
    if (!std::exchange(state->cancelled, true)) {
        state->callbacks.Raise();
        state->callbacks.Clear();
    }
}

CancellationToken CancellationSource::Restart() {
    const CancellationSource previous = std::exchange(*this, {});
    // Read before the old tokens are cancelled, since a callback may call Restart again and
    // replace it.
    const CancellationToken fresh = token;
    previous.Cancel();
    return fresh;
}

} // namespace tolvaris
