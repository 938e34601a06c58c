#pragma once

#include "core/DateTime.h"
#include "core/Ref.h"
#include "core/Task.h"

#include <vector>

namespace tolvaris {

class Aggro;
class IServerTime;
class SceneManager;
class Scheduler;
class WorldObjectView;

/// Wakes the world objects of a zone that sit out frames, at the start of the first frame in which one could find
/// something to do again, so that it has its turn in that frame: a mob that stands still, once its wander step is
/// about to change, once the frame time differs from the one it stood still with, or once the server's clock goes back.
/// Anything that moves an object or changes what it does wakes it by itself.
///
/// It also counts down, side by side, the seconds to the next check of the aggros that sit out frames, by each frame's
/// time as they would themselves, and wakes each at the start of the frame in which its count reaches 0.
class WorldObjectWakeList {
public:
    /// How long before its wander step changes a mob is woken, and how long after the step began it may sit out at
    /// the earliest: the server's clock may move on while a frame runs, or be set back a little by the server.
    static constexpr double margin = 0.25;

    /// For the objects of these scenes, which outlive it.
    explicit WorldObjectWakeList(SceneManager& scenes) : scenes(&scenes) {}
    /// The scenes of its objects, through which it wakes them without a look at the objects themselves.
    SceneManager& Scenes() const { return *scenes; }

    /// Wakes `view` with this ticket at the start of the first frame that begins at or after `wakeAt` on the server's
    /// clock, or whose frame time is not `deltaTime`.
    void Add(WorldObjectView& view, std::uint32_t ticket, DateTime wakeAt, float deltaTime);
    /// At the start of a frame, before any object's turn.
    void WakeDue(DateTime now, float deltaTime);
    /// Counts down for the aggro from these seconds. Returns its place, which it keeps until it is removed, woken, or
    /// another's removal moves it.
    std::uint32_t AddCountdown(Aggro& aggro, float seconds);
    /// Returns the seconds that were left.
    float RemoveCountdown(std::uint32_t place);
    float CountdownLeft(std::uint32_t place) const { return countdowns[place]; }
    std::size_t Countdowns() const { return countdowns.size(); }
    /// Wakes every object and takes no more: those added after are never woken by it.
    void Close();
    bool IsClosed() const { return closed; }
    /// How many may sleep: those woken since by other means are still counted.
    std::size_t Size() const { return sleepers.size(); }

    /// Calls WakeDue at the start of every frame until the list is closed; the server time and the clock outlive it.
    static Task<> WakeEachFrame(std::shared_ptr<WorldObjectWakeList> list, const IServerTime* serverTime,
                                const Scheduler* clock);

private:
    struct Sleeper {
        DateTime wakeAt;
        WeakRef<WorldObjectView> view;
        std::uint32_t ticket;
    };

    static bool WakesLater(const Sleeper& first, const Sleeper& second) { return first.wakeAt > second.wakeAt; }
    void WakeAll();

    /// Moves the last countdown to the place, which is free.
    void FillCountdown(std::uint32_t place);

    SceneManager* scenes;
    /// A heap, the earliest first.
    std::vector<Sleeper> sleepers;
    /// The frame time that all of `sleepers` stood still with.
    float sleepersDeltaTime = 0;
    DateTime lastNow = DateTime::MinValue();
    bool closed = false;
    /// Seconds left, and beside them whose they are.
    std::vector<float> countdowns;
    std::vector<Aggro*> countdownOwners;
};

} // namespace tolvaris
