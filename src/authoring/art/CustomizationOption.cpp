/*
 * Brings the scene in line with one option's choice and adds its layer, if it has one to paint, to
 * the caller's stack.
 */
#include "authoring/art/CustomizationOption.h"

namespace tolvaris {

void CustomizationOption::OnCollectCustomizations(CustomizationBakeStack& stack) {
    const bool isLayer = type == OptionType::BodyTexture;
    // A layer stays on even when it is not worn, since the check below decides whether it is
    // painted.
    SetActive(isLayer || customizationActive);
    for (const WeakRef<SceneObject>& hidden : hideObjects)
        if (const Ref<SceneObject> hiddenObject = hidden.Lock())
            hiddenObject->SetActive(!customizationActive);
    if (isLayer && customizationActive)
        stack.entries.push_back(
            {priorityOffset, valueTexture, normalTexture, gradients ? gradients->GetGradient(gradientIndex) : nullptr});
}

} // namespace tolvaris
