#pragma once

#include "core/Event.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tolvaris {

enum class ListAction { Add, Remove, Replace, Reset };

/// One change of an ObservableList. The list has already changed when this is told.
template <class T>
struct ListChange {
    ListAction action = ListAction::Reset;
    /// Where the change begins.
    std::size_t index = 0;
    /// Set for a single item only: `newItem` by Add and Replace, `oldItem` by Remove and Replace.
    std::optional<T> newItem;
    std::optional<T> oldItem;
    /// The items of a range that was added or removed; a reset gives the old ones.
    std::vector<T> newItems;
    std::vector<T> oldItems;

    bool IsSingleItem() const { return newItem || oldItem; }
};

/// A list that tells its changes. A bad index is an IndexOutOfRangeError.
template <class T>
class ObservableList {
public:
    Event<const ListChange<T>&> collectionChanged;

    const std::vector<T>& Items() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const T& operator[](std::size_t index) const { return At(items, static_cast<std::int64_t>(index)); }
    bool Contains(const T& item) const { return std::ranges::find(items, item) != items.end(); }

    void Add(T item) { Insert(items.size(), std::move(item)); }
    void AddRange(std::vector<T> range) { InsertRange(items.size(), std::move(range)); }

    void Insert(std::size_t index, T item) {
        items.insert(Position(index, 0), item);
        collectionChanged.Raise({.action = ListAction::Add, .index = index, .newItem = std::move(item)});
    }

    void InsertRange(std::size_t index, std::vector<T> range) {
        items.insert(Position(index, 0), range.begin(), range.end());
        collectionChanged.Raise({.action = ListAction::Add, .index = index, .newItems = std::move(range)});
    }

    void Replace(std::size_t index, T item) {
        T old = std::exchange(*Position(index, 1), item);
        collectionChanged.Raise(
            {.action = ListAction::Replace, .index = index, .newItem = std::move(item), .oldItem = std::move(old)});
    }

    /// Removes the first equal item and says whether there was one.
    bool Remove(const T& item) {
        const auto found = std::ranges::find(items, item);
        if (found == items.end())
            return false;
        RemoveAt(static_cast<std::size_t>(found - items.begin()));
        return true;
    }

    void RemoveAt(std::size_t index) {
        const auto position = Position(index, 1);
        T old = std::move(*position);
        items.erase(position);
        collectionChanged.Raise({.action = ListAction::Remove, .index = index, .oldItem = std::move(old)});
    }

    void RemoveRange(std::size_t index, std::size_t count) {
        const auto first = Position(index, count);
        const auto last = first + static_cast<std::ptrdiff_t>(count);
        std::vector<T> old(first, last);
        items.erase(first, last);
        collectionChanged.Raise({.action = ListAction::Remove, .index = index, .oldItems = std::move(old)});
    }

    void Clear() { collectionChanged.Raise({.action = ListAction::Reset, .oldItems = std::exchange(items, {})}); }

private:
    /// The iterator at `index`, from which `count` items must exist.
    auto Position(std::size_t index, std::size_t count) {
        if (index > items.size() || count > items.size() - index)
            ThrowIndexOutOfRange(static_cast<std::int64_t>(index), items.size());
        return items.begin() + static_cast<std::ptrdiff_t>(index);
    }

    std::vector<T> items;
};

} // namespace tolvaris
