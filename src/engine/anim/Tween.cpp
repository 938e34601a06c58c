/*
 * Hands out copies of a handle to one shared TweenState. The constructor gives that state to the
 * owner's TweenSystem, which moves it on in its updates, while the methods here change it
 * directly. Setters can be const because they alter the state and not the handle, and they return
 * the handle for chaining. Once the tween has ended, or if no state was made, they change nothing.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenSystem.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {
namespace {

TweenSystem* SystemOf(TweenTarget owner) {
    return owner.object && !owner.object->IsDestroyed() ? &owner.object->Scenes().System<TweenSystem>() : nullptr;
}

} // namespace

Tween::Tween(TweenTarget owner, TweenProperty property, float duration, std::function<Step()> begin,
             std::function<void()> interrupted) {
    TweenSystem* system = SystemOf(owner);
    // `state` stays null here, which IsPlaying reads as ended.
    if (!system)
        return;
    state = MakeRef<TweenState>();
    state->property = std::move(property);
    state->duration = duration > 0 ? duration : 0;
    state->begin = std::move(begin);
    state->interrupted = std::move(interrupted);
    system->Add(state, *owner.object);
}

Tween Tween::SetEase(Curve curve) const {
    if (IsPlaying())
        state->ease = std::move(curve);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (IsPlaying())
        state->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween Tween::SetLoops(int rounds, LoopType type) const {
    if (IsPlaying()) {
        state->rounds = rounds < 0 ? endless : std::max(rounds, 1);
        state->loopType = type;
    }
    return *this;
}

Tween Tween::SetUnscaled() const {
    if (IsPlaying())
        state->unscaled = true;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (IsPlaying())
        state->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsPlaying() const {
    return state && !state->HasEnded();
}

void Tween::Kill() const {
    if (IsPlaying())
        state->End(false);
}

void Tween::Complete() const {
    if (!IsPlaying())
        return;
    const Ref<TweenState> tween = state;
    // The length is infinite for an endless tween or a sequence with an endless part; there is no
    // last moment to show, so it ends as killed.
    const bool hasEnd = std::isfinite(tween->Length());
    if (hasEnd)
        tween->Seek(tween->Length(), [](const TweenState&) {});
    tween->End(hasEnd);
}

void Tween::Restart() const {
    if (!IsPlaying())
        return;
    // The delay runs again, but the start value read at the first beginning is kept. Seek(-1)
    // shows that value at once instead of in the next update.
    state->elapsed = 0;
    state->Seek(-1, [](const TweenState&) {});
}

Task<bool> Tween::GetTask() const {
    return state ? state->outcome.GetTask() : FromResult(false);
}

TweenSequence::TweenSequence(TweenTarget owner) : Tween(owner, {}, 0, {}) {}

TweenSequence TweenSequence::Append(const Tween& tween) const {
    // The empty interval moves the joining point to the present end. After a tween of 0.5 s and an
    // interval of 2, the next part starts at 2.5.
    return AppendInterval(0).Join(tween);
}

TweenSequence TweenSequence::Join(const Tween& tween) const {
    if (IsPlaying() && tween.IsPlaying())
        state->AddPart(tween.state, state->lastAppendedAt);
    return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    if (IsPlaying()) {
        state->lastAppendedAt = state->duration;
        state->duration += seconds > 0 ? seconds : 0;
    }
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> callback) const {
    Tween call;
    call.state = MakeRef<TweenState>();
    // With no duration, the step gets 0 before its moment and 1 from then on. Seek skips a moment
    // that is already shown, so one pass makes one call.
    call.state->begin = [callback = std::move(callback)] {
        return [callback](float progress) {
            if (progress == 1)
                callback();
        };
    };
    return Append(call);
}

void KillTweens(TweenTarget owner) {
    if (TweenSystem* system = SystemOf(owner))
        system->KillAllOf(*owner.object);
}

} // namespace tolvaris
