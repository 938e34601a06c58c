#pragma once

#include "game/world/IInteractable.h"

#include <vector>

namespace tolvaris {

/// Knows everything that can be interacted with, and which of them has the focus. Views hold it by plain reference.
class IWorldInteractionManager : public virtual RefCounted {
public:
    virtual void RegisterInteractable(Ref<IInteractable> interactable) = 0;
    /// Does nothing for one that is not registered.
    virtual void UnregisterInteractable(IInteractable* interactable) = 0;
    /// Tells each interactable of the zone its distance, and gives the one in focus or null.
    virtual Ref<IInteractable> UpdateDistanceAndGetClosest(Vec3 worldPosition, std::int64_t zoneId) = 0;
    /// All that chase the local hero now.
    virtual void UpdateAggroedMobs(const std::vector<Ref<IInteractable>>& interactables) = 0;
};

} // namespace tolvaris
