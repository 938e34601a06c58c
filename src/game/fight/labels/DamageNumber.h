#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

namespace tolvaris {

/// A number that removes itself, for use without the label pool. The fight shows its numbers through
/// `CombatEffectLabels`, so nothing places one yet.
class DamageNumber final : public Component {
public:
    void SpawnText(int value) {
        text->SetText(std::to_string(value));
        Object().DestroyAfter(destroyTime);
    }

private:
    Ref<Label> text;
    float destroyTime = 1;
    SCENE_MEMBERS(DamageNumber, Component, text, destroyTime)
};

} // namespace tolvaris
