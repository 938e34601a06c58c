#include "engine/anim/TweenSystem.h"

#include "core/Log.h"
#include "core/Scheduler.h"

namespace tolvaris {
namespace {

/// A tween whose code fails is killed; the others go on.
void Guarded(TweenState& tween, const auto& action) {
    try {
        action();
    } catch (...) {
        Log::Exception();
        tween.End(false);
    }
}

} // namespace

void TweenSystem::Add(Ref<TweenState> tween, SceneObject& owner) {
    tween->owner = &owner;
    tween->serial = nextSerial++;
    tween->ownerDestroyed = owner.destroyed.Subscribe([state = tween.Get()] { state->End(false); });
    tweens.push_back(std::move(tween));
}

void TweenSystem::KillAllOf(const SceneObject& owner) {
    for (const Ref<TweenState>& tween : std::vector(tweens))
        if (tween->owner == &owner)
            tween->End(false);
}

void TweenSystem::AfterUpdate() {
    std::erase_if(tweens, [](const Ref<TweenState>& tween) { return tween->HasEnded() || tween->isPart; });
    // Tweens that are made from here on wait for the next frame.
    const std::vector<Ref<TweenState>> playing = tweens;

    // All begin before any writes, or a tween that is about to be taken over would spoil its successor's start value.
    for (const Ref<TweenState>& tween : playing) {
        tween->elapsed += tween->unscaled ? clock.UnscaledDeltaTime() : clock.DeltaTime();
        Guarded(*tween, [&] { tween->BeginIfDue(tween->elapsed, ClaimFor(*tween)); });
    }
    for (const Ref<TweenState>& tween : playing) {
        Guarded(*tween, [&] {
            tween->Seek(tween->elapsed, ClaimFor(*tween));
            if (tween->HasYielded() || tween->elapsed >= tween->Length())
                tween->End(!tween->HasYielded());
        });
    }
}

TweenState::Claim TweenSystem::ClaimFor(const TweenState& root) const {
    return [this, &root](const TweenState& beginning) {
        if (!beginning.property.target)
            return;
        // The parts of one sequence take turns by design, and may do so again in its next round.
        for (const Ref<TweenState>& other : tweens)
            if (other != &root && !other->isPart && !other->HasEnded())
                other->YieldTo(beginning);
    };
}

} // namespace tolvaris
