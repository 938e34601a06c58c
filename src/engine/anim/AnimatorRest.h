#pragma once

#include "engine/scene/EngineSystem.h"

#include <cstdint>
#include <vector>

namespace tolvaris {

class Animator;
class Scheduler;

/// Moves on the clocks of the animators whose models no camera saw, between the frame's update and late update, as
/// their own updates would, and poses no joint. The clocks of a crowd lie side by side, so that a frame walks them
/// without visiting the animators; one whose parameters or actions change steps itself, still without posing.
class AnimatorRest final : public EngineSystem {
public:
    explicit AnimatorRest(const Scheduler& clock) : clock(clock) {}

    void AfterUpdate() override;

    std::size_t Resting() const { return clocks.size(); }

private:
    friend class Animator;

    struct Clock {
        float stanceTime = 0;
        /// Of the stance: a clip of no length does not wrap, and none keeps the time at 0.
        float stanceLength = 0;
        float blendTime = 0;
        float speed = 1;
        bool hasStance = false;
        /// The animator steps itself.
        bool stepsItself = false;
        /// It came to rest in this frame's update, which it stepped.
        bool stepped = true;
    };

    /// Returns the animator's place, which it keeps until it is removed or another's removal moves it.
    std::uint32_t Add(Animator& animator, const Clock& state);
    void Remove(std::uint32_t index);

    const Scheduler& clock;
    std::vector<Clock> clocks;
    /// Beside `clocks`.
    std::vector<Animator*> owners;
};

} // namespace tolvaris
