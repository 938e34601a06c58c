#pragma once

#include "core/Task.h"
#include "engine/anim/Curve.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace tolvaris {

class TweenState;

/// The object that a tween belongs to, given as itself or as one of its components, by pointer or reference.
class TweenTarget {
public:
    TweenTarget(SceneObject* target) : object(target) {}
    TweenTarget(SceneObject& target) : object(&target) {}
    TweenTarget(const Component* component) : object(component ? &component->Object() : nullptr) {}
    TweenTarget(const Component& component) : object(&component.Object()) {}
    template <class T>
    TweenTarget(const Ref<T>& target) : TweenTarget(target.Get()) {}

    /// A tween without an object, or on a destroyed one, counts as killed.
    SceneObject* object;
};

enum class LoopType {
    Restart, ///< Every round begins at the start value.
    Yoyo,    ///< Every second round runs backwards.
};

/// Names what a tween writes. When a tween begins, it takes over from every older one that writes nothing else.
struct TweenProperty {
    const void* target = nullptr; ///< Null for a tween that competes with none.
    std::string name;
    unsigned channels = ~0u; ///< A bit for each component of a vector or a colour.
};

/// A handle to a change over time; see Tweens.h for those that there are.
///
/// A tween begins, and reads its start value, in the first frame after its delay. It runs in game time with
/// `Ease::OutQuad` unless told otherwise, whether or not its object is active or a handle is kept, and is killed with
/// its object. Awaiting it gives true when it ran to its end, and false when it was killed or taken over.
class Tween {
public:
    /// Sets the value for a share of the way done, which an ease may take beyond 0 or 1.
    using Step = std::function<void(float)>;

    static constexpr int endless = -1;

    /// A handle to nothing, which counts as killed.
    Tween() = default;
    /// `begin` reads the start value and returns the step. `interrupted` may tidy up after a kill or a take-over.
    Tween(TweenTarget owner, TweenProperty property, float duration, std::function<Step()> begin,
          std::function<void()> interrupted = {});

    Tween SetEase(Ease ease) const { return SetEase(Curve(ease)); }
    Tween SetEase(Curve curve) const;
    /// Waits once, before the first round.
    Tween SetDelay(float seconds) const;
    /// Plays `rounds` rounds in all, or `Tween::endless`.
    Tween SetLoops(int rounds, LoopType type = LoopType::Restart) const;
    /// Runs in real time, whatever the time scale.
    Tween SetUnscaled() const;
    /// Called at the end, before the awaiters resume; never after a kill or a take-over.
    Tween OnComplete(std::function<void()> callback) const;

    /// True from its creation until it ends.
    bool IsPlaying() const;
    /// Stops where it stands.
    void Kill() const;
    /// Jumps to the end. An endless tween is killed.
    void Complete() const;
    /// Plays again from its start value, if it is still playing.
    void Restart() const;

    Task<bool> GetTask() const;
    operator Task<>() const { return WithoutResult(GetTask()); }
    auto operator co_await() const { return GetTask().operator co_await(); }

private:
    friend class TweenSequence;

    Ref<TweenState> state;
};

/// Tweens, pauses and calls in a row, played as one tween. Set a tween up before adding it; it then runs on the
/// sequence's clock and ends with the sequence.
///
///     TweenSequence(toast).Append(TweenScale(toast, 1, 0.5f)).AppendInterval(2).Append(TweenScale(toast, 0, 0.25f));
class TweenSequence : public Tween {
public:
    explicit TweenSequence(TweenTarget owner);

    /// Plays `tween` after everything so far.
    TweenSequence Append(const Tween& tween) const;
    /// Plays `tween` together with what was appended last.
    TweenSequence Join(const Tween& tween) const;
    TweenSequence AppendInterval(float seconds) const;
    TweenSequence AppendCallback(std::function<void()> callback) const;
};

/// Kills every tween that belongs to `owner`.
void KillTweens(TweenTarget owner);

} // namespace tolvaris
