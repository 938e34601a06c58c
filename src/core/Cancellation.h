#pragma once

#include "core/Event.h"

#include <memory>

namespace tolvaris {

/// Tells a flow that it should end; for the game's thread only. A default token is never cancelled.
class CancellationToken {
public:
    bool IsCancellationRequested() const { return state && state->cancelled; }

    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested())
            throw OperationCanceledError();
    }

    /// Runs `callback` on cancellation, or at once if that has happened.
    Subscription Register(std::function<void()> callback) const;

private:
    friend class CancellationSource;

    struct State {
        bool cancelled = false;
        Event<> callbacks;
    };

    std::shared_ptr<State> state;
};

/// Cancels its tokens. Copies cancel the same ones; destroying a source cancels nothing.
class CancellationSource {
public:
    CancellationSource();

    const CancellationToken& Token() const { return token; }
    bool IsCancellationRequested() const { return token.IsCancellationRequested(); }

    void Cancel() const;
    /// Cancels the tokens handed out so far and returns a fresh one: "the latest call wins".
    CancellationToken Restart();

private:
    CancellationToken token;
};

} // namespace tolvaris
