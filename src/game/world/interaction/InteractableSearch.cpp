/*
 * Keeps each registration under an id that is its index in both `registered` and `links`, while
 * the interactable itself knows just its first id and the links chain the later ones. Moves follow
 * that chain into the grids, one grid per distinct reach. A search merges the grid hits with the
 * `caring` ids, tells distances and picks the winner in a single pass in id order. That pass
 * relies on `caring` staying sorted, which registering, unregistering and compacting all preserve.
 */
#include "game/world/interaction/InteractableSearch.h"

#include "engine/scene/Component.h"

#include <algorithm>
#include <iterator>

namespace tolvaris {

// Takes back the pointer to this search. One registered twice is cleared at its first entry and
// skipped at the second, since its tracker is null by then.
InteractableSearch::~InteractableSearch() {
    for (const Registered& each : registered)
        if (each.interactable && each.interactable->Tracker() == this)
            each.interactable->Track(nullptr, 0);
}

void InteractableSearch::Register(Ref<IInteractable> interactable) {
    const Id id = static_cast<Id>(registered.size());
    Registered& entry = registered.emplace_back();
    Link& link = links.emplace_back();
    entry.component = dynamic_cast<const Component*>(interactable.Get());
    const float reach = interactable->Reach();
    const auto grid = std::ranges::find(grids, reach, &Grid::reach);
    // For a new reach this is the index one past the end, which the push below then fills.
    link.grid = static_cast<std::uint32_t>(grid - grids.begin());
    entry.grid = link.grid;
    if (grid == grids.end())
        grids.push_back({reach});
    grids[link.grid].points.Insert(id, interactable->WorldPosition());
    // The new id is the highest so far, so appending keeps the list sorted.
    caring.push_back(id);

    if (interactable->Tracker() == this) {
        Id last = interactable->TrackingSlot();
        // Walks to the end of the chain, so ids rise along it and the head stays the earliest
        // registration.
        while (links[last].next != none)
            last = links[last].next;
        links[last].next = id;
    } else {
        interactable->Track(this, id);
    }
    entry.interactable = std::move(interactable);
}

void InteractableSearch::Unregister(IInteractable* interactable) {
    if (!interactable || interactable->Tracker() != this)
        return;
    const Id first = interactable->TrackingSlot();
    Registered& entry = registered[first];
    Link& link = links[first];
    // The next registration becomes the head; without one, the interactable forgets the search.
    if (link.next == none)
        interactable->Track(nullptr, 0);
    else
        interactable->Track(this, link.next);
    grids[link.grid].points.Remove(first);
    if (const auto found = std::ranges::lower_bound(caring, first); found != caring.end() && *found == first)
        caring.erase(found);
    // The slot is emptied but not erased, because other ids are indices and would shift.
    entry = {};
    link = {};
    // With 65 unused, 129 slots are compacted (130 > 129) but 130 are not.
    if (++unused > 64 && unused * 2 > registered.size())
        Compact();
}

void InteractableSearch::Compact() {
    std::vector<Id> renumbered(registered.size(), none);
    std::vector<Registered> kept;
    std::vector<Link> keptLinks;
    /// Whether each kept one is the first registration of its interactable, the one that it knows.
    std::vector<bool> isFirst;
    kept.reserve(registered.size() - unused);
    for (Id id = 0; id < registered.size(); ++id) {
        if (!registered[id].interactable)
            continue;
        renumbered[id] = static_cast<Id>(kept.size());
        // Must be read before the loop below hands out new slots, which could be mistaken for old
        // ids.
        isFirst.push_back(registered[id].interactable->TrackingSlot() == id);
        kept.push_back(std::move(registered[id]));
        keptLinks.push_back(links[id]);
    }
    for (Grid& grid : grids)
        grid.points = GroundGrid(cellSize);
    for (Id id = 0; id < kept.size(); ++id) {
        Registered& entry = kept[id];
        Link& link = keptLinks[id];
        if (link.next != none)
            link.next = renumbered[link.next];
        grids[link.grid].points.Insert(id, entry.interactable->WorldPosition());
        if (isFirst[id])
            entry.interactable->Track(this, id);
    }
    // Unregistering has already taken dropped ids out of this list, so each one left has a new
    // number.
    for (Id& id : caring)
        id = renumbered[id];
    registered = std::move(kept);
    links = std::move(keptLinks);
    unused = 0;
}

void InteractableSearch::OnInteractableMoved(IInteractable& interactable, Vec3 position) {
    for (Id id = interactable.TrackingSlot(); id != none; id = links[id].next)
        grids[links[id].grid].points.Move(id, position);
}

IInteractable* InteractableSearch::UpdateDistanceAndGetClosest(Vec3 worldPosition, std::int64_t zoneId) {
    found.clear();
    for (const Grid& grid : grids)
        grid.points.Query(worldPosition, grid.reach + margin, found);
    std::ranges::sort(found);
    // Those that may care are in order already.
    merged.clear();
    // An id present in both lists comes out once.
    std::ranges::set_union(found, caring, std::back_inserter(merged));

    caring.clear();
    IInteractable* best = nullptr;
    int bestPriority = -1;
    float bestDistanceSq = std::numeric_limits<float>::max();
    for (const Id id : merged) {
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
        const float reach = grids[entry.grid].reach;
        // With a reach of 5, one that steps from 4 to 7 away is told 49 once and then leaves the
        // list.
        entry.mayCare = distanceSq < reach * reach;
        if (entry.mayCare)
            caring.push_back(id);

        const float radius = candidate->Radius();
        if (!(distanceSq < radius * radius) || !candidate->IsInteractable())
            continue;
        const int priority = candidate->Priority();
        // The strict comparison leaves an exact tie with the lower id, which came first.
        if (priority > bestPriority || (priority == bestPriority && distanceSq < bestDistanceSq)) {
            best = candidate;
            bestPriority = priority;
            bestDistanceSq = distanceSq;
        }
    }
    return best;
}

} // namespace tolvaris
