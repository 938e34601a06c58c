#pragma once

#include "core/Cancellation.h"
#include "core/DateTime.h"
#include "core/Task.h"

#include <functional>

// Waits on this thread's Scheduler. A cancelled token fails a wait with OperationCanceledError in the next frame.

namespace tolvaris {

Task<> NextFrame(CancellationToken token = {});
Task<> DelayFrames(int frames, CancellationToken token = {});

/// Waits for game time, which the time scale speeds up, and for at least a frame.
Task<> Delay(double seconds, CancellationToken token = {});
/// Waits for real time, and for at least a frame.
Task<> DelayUnscaled(double seconds, CancellationToken token = {});

/// Tests the condition once a frame, from the next frame on.
Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {});
Task<> WaitWhile(std::function<bool()> condition, CancellationToken token = {});

/// The device's time as the scheduler tells it.
DateTime UtcNow();

} // namespace tolvaris
