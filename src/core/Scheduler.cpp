/*
 * Advances the clocks once a frame and polls the pending waits, completing the task of each one
 * that is due, cancelled or failing. Flows resume inside that completion and may begin new waits,
 * so lists are swapped out before they are walked or destroyed.
 */
#include "core/Scheduler.h"

#include <algorithm>

namespace tolvaris {
namespace {

constexpr double shortestStep = 1e-6;

thread_local Scheduler* current = nullptr;

} // namespace

Scheduler::Scheduler() : Scheduler(DateTime::FromSystemClock()) {
    followsDeviceClock = true;
}

Scheduler::Scheduler(DateTime start) : start(start) {
    // Throwing here skips the destructor, so the thread's existing scheduler stays current.
    if (current)
        throw InvalidOperationError("This thread already has a scheduler.");
    current = this;
}

Scheduler::~Scheduler() {
    // Destructors run by this may still call Current, so the pointer is cleared afterwards.
    EndFlows();
    current = nullptr;
}

Scheduler& Scheduler::Current() {
    if (!current)
        throw InvalidOperationError("This thread has no scheduler.");
    return *current;
}

void Scheduler::Tick(double realSeconds) {
    BeginFrame(realSeconds);
    ResumeWaits();
}

void Scheduler::BeginFrame(double realSeconds) {
    // An object destroyed here may call KeepUntilNextFrame, which then fills the fresh list.
    std::exchange(kept, {});
    realSeconds = std::max(realSeconds, shortestStep);
    // A stall of 2 seconds at scale 0.5 adds 2 to the unscaled time but only 1/6 to the game time.
    const double gameSeconds = std::min(realSeconds, longestGameStep) * timeScale;
    ++frameCount;
    unscaledTime += realSeconds;
    time += gameSeconds;
    unscaledDeltaTime = static_cast<float>(realSeconds);
    deltaTime = static_cast<float>(gameSeconds);
}

void Scheduler::ResumeWaits() {
    mainThread.Drain();

    std::vector<PendingWait> unfinished;
    unfinished.reserve(waits.size());
    // Waits begun by resumed flows collect in the emptied member; the unfinished older ones go
    // back in front, which keeps the order of beginning.
    for (PendingWait& wait : std::exchange(waits, {}))
        if (!TryResume(wait))
            unfinished.push_back(std::move(wait));
    waits.insert(waits.begin(), std::move_iterator(unfinished.begin()), std::move_iterator(unfinished.end()));
}

bool Scheduler::TryResume(const PendingWait& wait) const {
    if (frameCount < wait.firstFrame)
        return false;
    try {
        // Cancellation comes before the condition, so a cancelled wait fails even when it is due.
        wait.token.ThrowIfCancellationRequested();
        if (!wait.isDue())
            return false;
    } catch (...) {
        return wait.source.TrySetException(std::current_exception());
    }
    return wait.source.TrySetResult();
}

void Scheduler::EndFlows() {
    // Closed first, so that actions posted by dying flows are dropped.
    mainThread.Close();
    // Letting go of an object runs its destructor, which may start one more flow.
    do {
        detail::Flow::EndAll();
        std::exchange(waits, {});
        std::exchange(kept, {});
        detail::Flow::EndAll();
    } while (!waits.empty() || !kept.empty());
}

double Scheduler::RealtimeSinceStartup() const {
    return followsDeviceClock ? (UtcNow() - start).TotalSeconds() : unscaledTime;
}

DateTime Scheduler::UtcNow() const {
    return followsDeviceClock ? DateTime::FromSystemClock() : start.AddSeconds(unscaledTime);
}

Task<> Scheduler::Wait(std::function<bool()> isDue, CancellationToken token) {
    const CompletionSource<> source;
    // A token cancelled beforehand gives a finished task and queues nothing.
    if (token.IsCancellationRequested())
        source.TrySetCanceled();
    else
        waits.push_back({std::move(isDue), std::move(token), frameCount + 1, source});
    return source.GetTask();
}

std::uint64_t Scheduler::NextRandomBits() {
    // SplitMix64.
    std::uint64_t bits = static_cast<std::uint64_t>(start.ticks) + ++randomDraws * 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

} // namespace tolvaris
