/*
 * Shows one set of objects and hides another when the player enters the trigger, and reverses both
 * on leaving.
 */
#include "game/world/zones/WorldSceneObjectToggle.h"

#include "engine/nav/BoxCollider.h"

namespace tolvaris {

void WorldSceneObjectToggle::OnLoaded() {
    subscriptions += trigger->entered.Subscribe([this](const BoxCollider& body) { OnCrossed(body, true); });
    subscriptions += trigger->exited.Subscribe([this](const BoxCollider& body) { OnCrossed(body, false); });
}

void WorldSceneObjectToggle::OnCrossed(const BoxCollider& body, bool isInside) {
    // Other bodies cross without effect. Until the first crossing, the objects keep the state the
    // scene gave them.
    if (body.Object().Tag() != "Player")
        return;
    for (SceneObject* shown : objectsToShow)
        shown->SetActive(isInside);
    for (SceneObject* hidden : objectsToHide)
        hidden->SetActive(!isInside);
}

} // namespace tolvaris
