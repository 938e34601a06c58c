#pragma once

#include "engine/scene/EngineSystem.h"

#include <cstdint>
#include <vector>

namespace tolvaris {

class Animator;

/// Holds the animators whose models no camera saw in the last frame. Their stances hold, so a frame walks their
/// entries, which lie side by side, without visiting them; one that plays an action or has a trigger steps itself
/// between the frame's update and late update, as its own update would, and poses no joint. When a frame draws
/// nothing, no model is out of sight, and they all take part in the next update again.
class AnimatorRest final : public EngineSystem {
public:
    void BeforeUpdate() override;
    void AfterUpdate() override;

    std::size_t Resting() const { return clocks.size(); }

private:
    friend class Animator;

    struct Clock {
        /// The animator steps itself.
        bool stepsItself = false;
        /// It came to rest in this frame's update, which it stepped.
        bool stepped = true;
    };

    /// Returns the animator's place, which it keeps until it is removed or another's removal moves it.
    std::uint32_t Add(Animator& animator, const Clock& state);
    void Remove(std::uint32_t index);

    std::vector<Clock> clocks;
    /// Beside `clocks`.
    std::vector<Animator*> owners;
};

} // namespace tolvaris
