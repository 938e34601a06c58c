#pragma once

#include "core/PooledArrays.h"
#include "core/Subscription.h"
#include "engine/anim/Tween.h"

#include <vector>

namespace tolvaris {

/// What a Tween points to: either one step, or the parts of a sequence. It can show any moment of its time line, in
/// either direction, which is all that delays, loops and restarts need.
class TweenState : public RefCounted {
public:
    /// From the pools: a crowd's thousands of running tweens are read in every frame, and lie together there.
    static void* operator new(std::size_t size) { return TakeArray(size, alignof(TweenState)); }
    static void operator delete(void* state, std::size_t size) { GiveArray(state, size, alignof(TweenState)); }
    /// Told of each tween that is about to read its start value.
    using Claim = std::function<void(const TweenState&)>;

    /// Seconds from its creation to its end; infinite for an endless tween.
    double Length() const;

    /// Makes `part` play from `start` seconds into each round.
    void AddPart(Ref<TweenState> part, double start);

    /// Begins, if `time` is past the delay, together with the parts that open the sequence. Writes nothing.
    void BeginIfDue(double time, const Claim& claim);
    /// Shows the moment `time` seconds after its creation; a negative time shows the start value.
    void Seek(double time, const Claim& claim);

    /// Stops writing what `later` writes.
    void YieldTo(const TweenState& later);
    bool HasYielded() const { return yielded; }

    /// Lets go of everything it refers to and resumes its awaiters. Only the first call counts.
    void End(bool completed);
    bool HasEnded() const { return ended; }

    TweenProperty property;
    std::function<Tween::Step()> begin;
    std::function<void()> interrupted;
    std::function<void()> onComplete;
    Curve ease{Ease::OutQuad};
    double duration = 0; ///< Of one round.
    double delay = 0;
    int rounds = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    double lastAppendedAt = 0;

    const SceneObject* owner = nullptr;
    Subscription ownerDestroyed;
    std::uint64_t serial = 0; ///< Rises with each tween made.
    double elapsed = 0;
    bool isPart = false;
    CompletionSource<bool> outcome;

private:
    struct Part {
        Ref<TweenState> tween;
        double start = 0;
    };

    static constexpr double beforeStart = -1;

    void ShowRound(double time, const Claim& claim);
    void Interrupt();

    std::vector<Part> parts;
    Tween::Step step;
    double shownTime = beforeStart;
    double shownRoundTime = beforeStart;
    double shownRound = 0;
    bool begun = false;
    bool yielded = false;
    bool ended = false;
};

} // namespace tolvaris
