#pragma once

#include "core/ObservableList.h"

#include <cstdint>

namespace tolvaris {

/// The areas that the current hero has discovered.
class IDiscoveredAreaManager {
public:
    virtual ~IDiscoveredAreaManager() = default;

    virtual const ObservableList<std::int64_t>& DiscoveredAreas() const = 0;
    /// Lists a new area at once, and takes it out again when the server refuses.
    virtual Task<> DiscoverArea(std::int64_t areaId) = 0;
    /// Reloads the list. A failure keeps it.
    virtual Task<> Refresh() = 0;
};

} // namespace tolvaris
