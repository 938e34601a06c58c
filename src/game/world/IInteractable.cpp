/*
 * Tells whether an interactable still has a live component, found by a cast across its base
 * classes; null counts as destroyed.
 */
#include "game/world/IInteractable.h"

#include "engine/scene/Component.h"

namespace tolvaris {

bool InteractableExtensions::IsDestroyed(const IInteractable* interactable) {
    const auto* component = dynamic_cast<const Component*>(interactable);
    return !component || component->IsDestroyed();
}

} // namespace tolvaris
