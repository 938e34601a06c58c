/*
 * Turns a time since creation into a round and a time within it, then writes the step's value and
 * seeks the parts with their own starts subtracted, so sequences nest. Beginning is separate from
 * writing, which lets all start values be read before anything moves. Two sentinels, -1 and
 * infinity, stand for all times before the start and after the end.
 */
#include "engine/anim/TweenState.h"

#include "core/ScopeGuard.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvaris {
namespace {

/// Stands for the end of a round, so that no rounding leaves a part of it unfinished.
constexpr double pastEnd = std::numeric_limits<double>::infinity();

} // namespace

double TweenState::Length() const {
    return rounds == Tween::endless ? pastEnd : delay + duration * rounds;
}

void TweenState::AddPart(Ref<TweenState> part, double start) {
    // The flag makes TweenSystem drop the part from its own list, so that the sequence alone
    // drives it.
    part->isPart = true;
    duration = std::max(duration, start + part->Length());
    parts.push_back({std::move(part), start});
}

void TweenState::BeginIfDue(double time, const Claim& claim) {
    if (begun || yielded || ended || time < delay)
        return;
    begun = true;
    // The claim comes before `begin`, so that an older tween has tidied up, as a shake does by
    // removing its offset, when the start value is read.
    claim(*this);
    if (begin)
        step = begin();
    // A part at 0 without a delay begins now; one at 0.5 gets -0.5 and waits for Seek.
    for (const Part& part : parts)
        part.tween->BeginIfDue(-part.start, claim);
}

void TweenState::Seek(double time, const Claim& claim) {
    const bool isPastEnd = time >= Length();
    const double ownTime = isPastEnd ? pastEnd : (time < delay ? beforeStart : time - delay);
    // A finished part stays at the same shown time, so it stops writing while the rest of the
    // sequence plays.
    if (ownTime == shownTime || yielded || ended)
        return;
    shownTime = ownTime;
    BeginIfDue(time, claim);

    double round = 0;
    double roundTime = ownTime;
    if (isPastEnd) {
        round = rounds - 1;
    } else if (ownTime > 0 && rounds != 1 && duration > 0) {
        // With a duration of 2, an own time of 5 gives round 2, counted from 0, and 1 second into
        // it.
        round = std::floor(ownTime / duration);
        roundTime = std::fmod(ownTime, duration);
    }

    const auto runsBackwards = [this](double number) {
        return loopType == LoopType::Yoyo && std::fmod(number, 2) == 1;
    };
    // Parts are first taken to the end of the round they were in, or callbacks near it would be
    // missed. Restart then rewinds them; Yoyo goes on from where they stand.
    if (round > shownRound && !parts.empty()) {
        ShowRound(runsBackwards(shownRound) ? beforeStart : pastEnd, claim);
        if (loopType == LoopType::Restart)
            ShowRound(beforeStart, claim);
    }
    shownRound = round;
    ShowRound(runsBackwards(round) ? duration - roundTime : roundTime, claim);
}

void TweenState::ShowRound(double time, const Claim& claim) {
    // Both are copied: what they call may end this tween.
    if (const Tween::Step currentStep = step)
        currentStep(ease.Evaluate(time < 0 ? 0 : (time >= duration ? 1 : static_cast<float>(time / duration))));

    std::vector<Part> inOrder = parts;
    // Going back, the earliest part must write last, so that its start value remains where several
    // parts move the same property.
    if (time < shownRoundTime)
        std::ranges::reverse(inOrder);
    shownRoundTime = time;
    for (const Part& part : inOrder)
        part.tween->Seek(time - part.start, claim);
}

void TweenState::YieldTo(const TweenState& later) {
    for (const Part& part : parts)
        part.tween->YieldTo(later);
    // Yields only if the later tween writes all its channels: x alone (1) yields to all axes (7),
    // but 7 against 1 leaves 6 and goes on.
    if (serial < later.serial && !yielded && property.target == later.property.target &&
        property.name == later.property.name && (property.channels & ~later.property.channels) == 0) {
        // Must precede the flag, since Interrupt does nothing for a tween that has yielded.
        Interrupt();
        yielded = true;
    }
}

void TweenState::Interrupt() {
    if (begun && !yielded && interrupted)
        interrupted();
}

void TweenState::End(bool completed) {
    if (std::exchange(ended, true))
        return;
    // Clearing the members below may release the last other reference. This one is declared before
    // the guard, so it outlives the resuming of the awaiters, which happens even if a callback
    // throws.
    const Ref<TweenState> self = this;
    const ScopeGuard resumeAwaiters([&] { outcome.TrySetResult(completed); });
    if (!completed)
        Interrupt();

    const auto callback = std::exchange(onComplete, nullptr);
    ownerDestroyed = {};
    begin = nullptr;
    step = nullptr;
    interrupted = nullptr;
    for (const Part& part : std::exchange(parts, {}))
        part.tween->End(completed && !part.tween->yielded);
    if (completed && callback)
        callback();
}

} // namespace tolvaris
