#include "game/world/interaction/InteractableSearch.h"

#include "engine/scene/Component.h"

#include <algorithm>

namespace tolvaris {

InteractableSearch::~InteractableSearch() {
    for (const Registered& each : registered)
        if (each.interactable && each.interactable->Tracker() == this)
            each.interactable->Track(nullptr, 0);
}

void InteractableSearch::Register(Ref<IInteractable> interactable) {
    Id id = static_cast<Id>(registered.size());
    if (!freeIds.empty()) {
        id = freeIds.back();
        freeIds.pop_back();
    } else {
        registered.emplace_back();
    }
    Registered& entry = registered[id];
    entry.component = dynamic_cast<const Component*>(interactable.Get());
    entry.order = registrations++;
    entry.reach = interactable->Reach();
    entry.next = none;
    entry.mayCare = true;
    reach = std::max(reach, entry.reach);
    grid.Insert(id, interactable->WorldPosition());
    caring.push_back(id);

    if (interactable->Tracker() == this) {
        Id last = interactable->TrackingSlot();
        while (registered[last].next != none)
            last = registered[last].next;
        registered[last].next = id;
    } else {
        interactable->Track(this, id);
    }
    entry.interactable = std::move(interactable);
}

void InteractableSearch::Unregister(IInteractable* interactable) {
    if (!interactable || interactable->Tracker() != this)
        return;
    const Id first = interactable->TrackingSlot();
    const Id next = registered[first].next;
    if (next == none)
        interactable->Track(nullptr, 0);
    else
        interactable->Track(this, next);
    Release(first);
}

void InteractableSearch::Release(Id id) {
    grid.Remove(id);
    std::erase(caring, id);
    registered[id] = {};
    freeIds.push_back(id);
}

void InteractableSearch::OnInteractableMoved(IInteractable& interactable, Vec3 position) {
    for (Id id = interactable.TrackingSlot(); id != none; id = registered[id].next)
        grid.Move(id, position);
}

IInteractable* InteractableSearch::UpdateDistanceAndGetClosest(Vec3 worldPosition, std::int64_t zoneId) {
    found.clear();
    grid.Query(worldPosition, reach + margin, found);
    // The grid's search is as wide as the farthest reach: each keeps those within its own.
    std::erase_if(found, [&](Id id) {
        const Vec3 offset = grid.PositionOf(id) - worldPosition;
        const float within = registered[id].reach + margin;
        return offset.x * offset.x + offset.z * offset.z > within * within;
    });
    found.insert(found.end(), caring.begin(), caring.end());
    std::ranges::sort(found, {}, [&](Id id) { return registered[id].order; });
    found.erase(std::unique(found.begin(), found.end()), found.end());

    caring.clear();
    IInteractable* best = nullptr;
    int bestPriority = -1;
    float bestDistanceSq = std::numeric_limits<float>::max();
    for (const Id id : found) {
        Registered& entry = registered[id];
        IInteractable* const candidate = entry.interactable.Get();
        // A destroyed one is never told again; one of another zone is told once it is back, if it may care.
        if (!entry.component || entry.component->IsDestroyed())
            continue;
        if (candidate->ZoneId() != zoneId) {
            if (entry.mayCare)
                caring.push_back(id);
            continue;
        }
        const Vec3 offset = candidate->WorldPosition() - worldPosition;
        const float distanceSq = glm::dot(offset, offset);
        candidate->SetDistanceSqToLocalHero(distanceSq);
        entry.mayCare = distanceSq < entry.reach * entry.reach;
        if (entry.mayCare)
            caring.push_back(id);

        const float radius = candidate->Radius();
        if (!(distanceSq < radius * radius) || !candidate->IsInteractable())
            continue;
        const int priority = candidate->Priority();
        if (priority > bestPriority || (priority == bestPriority && distanceSq < bestDistanceSq)) {
            best = candidate;
            bestPriority = priority;
            bestDistanceSq = distanceSq;
        }
    }
    return best;
}

} // namespace tolvaris
