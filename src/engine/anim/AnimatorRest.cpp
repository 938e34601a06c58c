#include "engine/anim/AnimatorRest.h"

#include "engine/anim/Animator.h"
#include "engine/render/RenderGroup.h"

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

void AnimatorRest::BeforeUpdate() {
    // The last frame drew none of the models, or every one that was enabled: when nothing was drawn, no model is out
    // of sight, and all take part in this frame's update.
    while (!owners.empty() && !owners.back()->model->IsOutOfSight())
        owners.back()->model->WakeSleepers();
}

void AnimatorRest::AfterUpdate() {
    // Indices, for an animator that steps itself only changes its own entry.
    for (std::size_t i = 0; i < clocks.size(); ++i) {
        Clock& each = clocks[i];
        if (std::exchange(each.stepped, false))
            continue;
        // A stance holds while out of sight.
        if (each.stepsItself)
            owners[i]->StepAtRest();
    }
}

} // namespace tolvaris
