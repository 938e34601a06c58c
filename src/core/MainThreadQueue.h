#pragma once

#include <functional>
#include <memory>

namespace tolvaris {

/// Carries actions from any thread to the game's thread. Copies share one queue, and may outlive its scheduler.
class MainThreadQueue {
public:
    /// The calling thread is the one that runs the actions.
    MainThreadQueue();

    /// Queues an action for the start of the next frame. After Close it is dropped.
    void Post(std::function<void()> action) const;
    /// Runs an action at once on the game's thread, and posts it from any other. Its error is logged.
    void Dispatch(std::function<void()> action) const;
    bool IsMainThread() const;

    /// Runs what has been posted so far, in order, and logs each error.
    void Drain() const;
    /// Drops what is queued and all that comes later.
    void Close() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace tolvaris
