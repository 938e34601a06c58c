/*
 * Expresses waits as conditions for the current thread's Scheduler to test. The frame and time
 * waits read the clock once, at the call, and capture the end they wait for along with a reference
 * to the scheduler, which must outlive the wait. WaitWhile is WaitUntil with its condition
 * inverted.
 */
#include "core/Waits.h"

#include "core/Scheduler.h"

namespace tolvaris {
namespace {

/// Sixty steps of 1/60 must make a second, whatever their sum rounds to.
constexpr double tolerance = 1e-7;

} // namespace

Task<> NextFrame(CancellationToken token) {
    return DelayFrames(1, std::move(token));
}

Task<> DelayFrames(int frames, CancellationToken token) {
    Scheduler& clock = Scheduler::Current();
    return clock.Wait([&clock, end = clock.FrameCount() + frames] { return clock.FrameCount() >= end; },
                      std::move(token));
}

Task<> Delay(double seconds, CancellationToken token) {
    Scheduler& clock = Scheduler::Current();
    // The tolerance ends a wait on time that rounding left just short of its end. Written as "not
    // before the end", the test also finishes when `seconds` is NaN, where `>=` would wait
    // forever.
    return clock.Wait([&clock, end = clock.Time() + seconds - tolerance] { return !(clock.Time() < end); },
                      std::move(token));
}

Task<> DelayUnscaled(double seconds, CancellationToken token) {
    Scheduler& clock = Scheduler::Current();
    return clock.Wait(
        [&clock, end = clock.UnscaledTime() + seconds - tolerance] { return !(clock.UnscaledTime() < end); },
        std::move(token));
}

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token) {
    return Scheduler::Current().Wait(std::move(condition), std::move(token));
}

Task<> WaitWhile(std::function<bool()> condition, CancellationToken token) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); }, std::move(token));
}

DateTime UtcNow() {
    return Scheduler::Current().UtcNow();
}

} // namespace tolvaris
