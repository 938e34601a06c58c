#include "engine/anim/AnimatorRest.h"

#include "core/Scheduler.h"
#include "engine/anim/Animator.h"

#include <cmath>

namespace tolvaris {

std::uint32_t AnimatorRest::Add(Animator& animator, const Clock& state) {
    clocks.push_back(state);
    owners.push_back(&animator);
    return static_cast<std::uint32_t>(clocks.size() - 1);
}

void AnimatorRest::Remove(std::uint32_t index) {
    if (index + 1 != clocks.size()) {
        clocks[index] = clocks.back();
        owners[index] = owners.back();
        owners[index]->restIndex = index;
    }
    clocks.pop_back();
    owners.pop_back();
}

void AnimatorRest::AfterUpdate() {
    const float delta = clock.DeltaTime();
    // Indices, for an animator that steps itself only changes its own entry.
    for (std::size_t i = 0; i < clocks.size(); ++i) {
        Clock& each = clocks[i];
        if (std::exchange(each.stepped, false))
            continue;
        if (each.stepsItself) {
            owners[i]->StepAtRest();
            continue;
        }
        // The same sums as Animator::OnUpdate, so that a model seen again shows what it would have shown.
        const float step = delta * each.speed;
        if (each.hasStance)
            each.stanceTime =
                each.stanceLength > 0 ? std::fmod(each.stanceTime + step, each.stanceLength) : each.stanceTime + step;
        each.blendTime += delta;
    }
}

} // namespace tolvaris
