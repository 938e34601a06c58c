#pragma once

#include "game/world/GroundGrid.h"
#include "game/world/IInteractable.h"

#include <limits>
#include <vector>

namespace tolvaris {

class Component;

/// The registered interactables and where they stand, for finding the one that takes the focus. Each frame it looks
/// only at those near the hero, through a grid that the interactables' moves keep up to date, and at those that it
/// told a near distance the time before; the others could not take the focus, and their distance would change
/// nothing of them.
class InteractableSearch final : public IInteractableTracker {
public:
    InteractableSearch() = default;
    InteractableSearch(const InteractableSearch&) = delete;
    InteractableSearch& operator=(const InteractableSearch&) = delete;
    ~InteractableSearch();

    /// Once more for one that is registered already counts twice, as a later one. An interactable is registered with
    /// one search at a time, which it tells of its moves.
    void Register(Ref<IInteractable> interactable);
    /// Drops its earliest registration; does nothing for one that is not registered.
    void Unregister(IInteractable* interactable);
    /// Tells the interactables of the zone near the position their squared distance, and gives the one in range with
    /// the highest priority, then the nearest, then the earliest registered; null for none.
    IInteractable* UpdateDistanceAndGetClosest(Vec3 worldPosition, std::int64_t zoneId);

    void OnInteractableMoved(IInteractable& interactable, Vec3 position) override;

private:
    using Id = GroundGrid::Id;
    static constexpr Id none = std::numeric_limits<Id>::max();
    static constexpr float cellSize = 8;
    /// Room for a position that was reported to differ from the one that is read back, by rounding.
    static constexpr float margin = 1;

    struct Registered {
        /// Null once it has been unregistered.
        Ref<IInteractable> interactable;
        /// The scene component behind it, found once: null when there is none, and then it counts as destroyed.
        const Component* component = nullptr;
        /// It has not been told a distance beyond its reach since it was last told one within, or since it came.
        bool mayCare = true;
        /// The grid of its reach, as in its link: the search reads it here, beside the rest, and no line of the links.
        std::uint32_t grid = 0;
    };
    /// What a move reads, apart from the rest, so that the moves of a crowd touch little memory.
    struct Link {
        /// Its later registration, if it is registered more than once.
        Id next = none;
        /// The grid of its reach.
        std::uint32_t grid = 0;
    };
    /// Those of one reach, searched as far as that reaches.
    struct Grid {
        float reach = 0;
        GroundGrid points{cellSize};
    };

    /// Numbers the registrations anew from 0, keeping their order, once most of the numbers are unused.
    void Compact();

    /// By id, which goes up with each registration and so breaks ties.
    std::vector<Registered> registered;
    std::vector<Link> links;
    std::size_t unused = 0;
    std::vector<Grid> grids;
    /// The ids with `mayCare`, in order, after the last search and those registered since.
    std::vector<Id> caring;
    /// Kept between searches for their memory.
    std::vector<Id> found, merged;
};

} // namespace tolvaris
