#pragma once

#include "engine/anim/TweenState.h"
#include "engine/scene/EngineSystem.h"

namespace tolvaris {

/// Plays every tween, between the frame's update and late update, oldest first.
class TweenSystem final : public EngineSystem {
public:
    explicit TweenSystem(const Scheduler& clock) : clock(clock) {}

    void Add(Ref<TweenState> tween, SceneObject& owner);
    void KillAllOf(const SceneObject& owner);

    void AfterUpdate() override;

private:
    TweenState::Claim ClaimFor(const TweenState& root) const;

    const Scheduler& clock;
    std::vector<Ref<TweenState>> tweens;
    std::uint64_t nextSerial = 0;
};

} // namespace tolvaris
