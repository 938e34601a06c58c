#pragma once

#include "core/MainThreadQueue.h"

namespace tolvaris {

/// Has an action run on the game's thread, at once or soon. The action's error does not come back to the caller.
using MainThreadDispatcher = std::function<void(std::function<void()>)>;

inline MainThreadDispatcher DispatcherOf(const MainThreadQueue& queue) {
    return [queue](std::function<void()> action) { queue.Dispatch(std::move(action)); };
}

} // namespace tolvaris
