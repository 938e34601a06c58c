#pragma once

#include "core/ObservableList.h"
#include "game/state/Forward.h"

namespace tolvaris {

class WorldMapFogOfWarView;

/// Queues each area that the hero discovers, and has the queue played when the map is shown.
class WorldMapFogOfWarPresenter final : public RefCounted {
public:
    /// Bakes the fog as it stands. The view's parents must be active.
    WorldMapFogOfWarPresenter(Ref<WorldMapFogOfWarView> view, const ClientState& clientState,
                              const IAreaLookup& areaLookup);

    void SetActive(bool active);

private:
    void OnAreaDiscovered(const ListChange<std::int64_t>& change);

    Ref<WorldMapFogOfWarView> worldMapFogOfWarView;
    const IAreaLookup& areaLookup;
    const ObservableList<std::int64_t>& discoveredAreas;
    Subscription discoveries;
};

} // namespace tolvaris
