#pragma once

#include "core/ObservableList.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/state/Forward.h"

namespace tolvaris {

class FoggedAreaName;
class FogOfWarPlane;
class ZoneAreaData;
class ZoneMapController;

/// Keeps the fog planes below it in step with the discovered areas. New areas wait in a queue for their reveal.
class WorldMapFogOfWarView final : public Component {
public:
    using AreaIds = ObservableList<std::int64_t>;

    void AppendToQueue(std::int64_t areaId) { zoneRevealQueue.push_back(areaId); }
    /// Reveals one queued area of each zone at a time, until none is left. The first call bakes every zone. A call
    /// while the reveals run only hands the running loop its arguments.
    /// A zone with an outline that the baker refuses keeps its fog, with a log line. Both arguments must last for the
    /// session.
    Task<> PerformZoneApplies(const IAreaLookup* areaLookup, const AreaIds* discoveredAreas);
    /// For developers: bakes again with the last arguments.
    void ApplyZoneStuff();
    /// Thins the fog for a while over those of the areas that are not discovered yet, once the fog has been baked.
    void PeekAt(std::span<const Id<AreaBlueprint>> areas);

private:
    void OnCreated() override;
    void OnEnabled() override;

    /// One pass over all zones; false when there was nothing to do.
    bool DoAreaReveal(const IAreaLookup& areaLookup, const AreaIds& discoveredAreas);
    void ApplyZone(FogOfWarPlane& plane, const ZoneAreaData& zone, const std::vector<const AreaData*>& areas,
                   const AreaIds& discoveredAreas);

    MaterialPtr blitMaterial;
    MaterialPtr assembleMaterial;
    /// How long a peek lasts, as long as the flashes that point a place out.
    float peekSeconds = 3;
    SCENE_MEMBERS(WorldMapFogOfWarView, Component, blitMaterial, assembleMaterial, peekSeconds)

    void ReleaseBakingPrograms();

    std::vector<Ref<FogOfWarPlane>> fogOfWarPlanes;
    std::vector<Ref<ZoneMapController>> zoneMapControllers;
    /// The names of areas written on the zone maps, which the fog hides with their areas.
    std::vector<Ref<FoggedAreaName>> areaNames;
    std::vector<std::int64_t> zoneRevealQueue;
    bool appliedOnce = false;
    bool isApplying = false;
    const IAreaLookup* cachedLookup = nullptr;
    const AreaIds* cachedDiscoveredAreas = nullptr;
};

} // namespace tolvaris
