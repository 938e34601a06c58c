#pragma once

#include "core/Cancellation.h"
#include "core/DateTime.h"
#include "core/MainThreadQueue.h"
#include "core/Task.h"

#include <functional>
#include <vector>

namespace tolvaris {

/// The frame clock, and the flows that wait on it. Whoever calls Tick decides how fast time passes.
/// A thread has one at a time; the functions of Waits.h use it.
class Scheduler {
public:
    /// Game time advances by no more than this in one frame, so that a stall does not skip an animation.
    static constexpr double longestGameStep = 1.0 / 3;

    /// `UtcNow` follows the device's clock.
    Scheduler();
    /// `UtcNow` starts at `start` and moves only with the frames.
    explicit Scheduler(DateTime start);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// This thread's scheduler, or an InvalidOperationError.
    static Scheduler& Current();

    /// A whole frame, for those who have nothing to do in between: BeginFrame, then ResumeWaits.
    void Tick(double realSeconds);
    /// Moves the clocks on and lets go of what the last frame kept alive.
    void BeginFrame(double realSeconds);
    /// Runs posted actions, then resumes the waits that are due, in the order they began.
    void ResumeWaits();

    /// Destroys every flow that still waits, without resuming it, and closes the main-thread queue.
    /// Call it, outside any flow, before destroying what flows refer to.
    void EndFlows();

    std::int64_t FrameCount() const { return frameCount; }
    /// Game seconds since the start, and in this frame; the time scale applies.
    double Time() const { return time; }
    float DeltaTime() const { return deltaTime; }
    /// Real seconds since the start, and in this frame (never 0).
    double UnscaledTime() const { return unscaledTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    /// Real seconds since the start at this very moment, for measuring within a frame.
    double RealtimeSinceStartup() const;
    DateTime UtcNow() const;

    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale > 0 ? scale : 0; }

    /// For Random.h. The sequence follows from the start time.
    std::uint64_t NextRandomBits();

    const MainThreadQueue& MainThread() const { return mainThread; }

    /// Ends in the first frame after this one in which `isDue` holds. Fails with its error or on cancellation.
    Task<> Wait(std::function<bool()> isDue, CancellationToken token);

    /// For an object that is let go while code of its own may still be running, as when a popup closes itself.
    void KeepUntilNextFrame(Ref<const RefCounted> object) { kept.push_back(std::move(object)); }

private:
    struct PendingWait {
        std::function<bool()> isDue;
        CancellationToken token;
        std::int64_t firstFrame;
        CompletionSource<> source;
    };

    /// Says whether the wait has ended.
    bool TryResume(const PendingWait& wait) const;

    DateTime start;
    bool followsDeviceClock = false;
    std::int64_t frameCount = 0;
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 1.0f / 60;
    float unscaledDeltaTime = 1.0f / 60;
    float timeScale = 1;
    std::uint64_t randomDraws = 0;
    MainThreadQueue mainThread;
    std::vector<PendingWait> waits;
    std::vector<Ref<const RefCounted>> kept;
};

} // namespace tolvaris
