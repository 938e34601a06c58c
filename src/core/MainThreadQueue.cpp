/*
 * Moves actions from any thread to the one that built the queue. Posting appends under a mutex,
 * while draining empties the list under it and runs the actions afterwards.
 */
#include "core/MainThreadQueue.h"

#include "core/Task.h"

#include <mutex>
#include <thread>

namespace tolvaris {
namespace {

// As a coroutine it turns a throw into a failed task, so the actions after it still run.
Task<> Run(std::function<void()> action) {
    action();
    co_return;
}

} // namespace

struct MainThreadQueue::State {
    const std::thread::id thread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
    bool closed = false;

    std::vector<std::function<void()>> Take(bool close) {
        const std::scoped_lock lock(mutex);
        closed |= close;
        // Run or destroyed outside the lock, an action may itself post; Drain leaves that for its
        // next call.
        return std::exchange(actions, {});
    }
};

MainThreadQueue::MainThreadQueue() : state(std::make_shared<State>()) {}

void MainThreadQueue::Post(std::function<void()> action) const {
    const std::scoped_lock lock(state->mutex);
    if (!state->closed)
        state->actions.push_back(std::move(action));
}

void MainThreadQueue::Dispatch(std::function<void()> action) const {
    if (IsMainThread())
        Ignore(Run(std::move(action)));
    else
        Post(std::move(action));
}

bool MainThreadQueue::IsMainThread() const {
    return std::this_thread::get_id() == state->thread;
}

void MainThreadQueue::Drain() const {
    for (auto& action : state->Take(false))
        Ignore(Run(std::move(action)));
}

void MainThreadQueue::Close() const {
    state->Take(true);
}

} // namespace tolvaris
