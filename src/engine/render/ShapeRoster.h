#pragma once

#include "core/PooledArrays.h"
#include "engine/scene/EngineSystem.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tolvaris {

class Scatter;
class Shape;

/// Where an item stands in its roster. A copy of an item, such as one made from a template, is in none.
class RosterPlace {
public:
    static constexpr std::size_t absent = static_cast<std::size_t>(-1);

    RosterPlace() = default;
    RosterPlace(const RosterPlace&) {}
    RosterPlace& operator=(const RosterPlace&) { return *this; }

    std::size_t index = absent;
};

/// Items that come and go in constant time, in no particular order. Each item keeps its place in `rosterPlace`.
template <class T>
class Roster {
public:
    void Add(T& item) {
        if (item.rosterPlace.index != RosterPlace::absent)
            return;
        item.rosterPlace.index = items.size();
        items.push_back(&item);
    }
    void Remove(T& item) {
        const std::size_t index = item.rosterPlace.index;
        if (index == RosterPlace::absent)
            return;
        T* const last = items.back();
        items[index] = last;
        last->rosterPlace.index = index;
        items.pop_back();
        item.rosterPlace.index = RosterPlace::absent;
        ++removals;
    }
    std::span<T* const> Items() const { return items; }
    /// Goes up whenever an item leaves: while it stays the same, every item listed at an earlier value is listed
    /// still.
    std::uint64_t Removals() const { return removals; }

private:
    /// From the pooled arrays: a crowd's rosters run to megabytes, which take huge pages.
    PooledVector<T*> items;
    std::uint64_t removals = 0;
};

/// Every shape and strewn set that has been loaded and not yet destroyed, active or not, so that what looks for them
/// all need not walk the scenes' hundreds of thousands of objects.
class ShapeRoster final : public EngineSystem {
public:
    Roster<Shape> shapes;
    Roster<Scatter> scatters;
};

} // namespace tolvaris
