#pragma once

#include "core/Ref.h"
#include "game/quests/IMapPingManager.h"
#include "game/state/Forward.h"

namespace tolvaris {

class IAreaPinger;
class IMapPositionProvider;
class IWorldMapCameraController;
class WorldMapFogOfWarView;

/// Does nothing until the map scene has initialised it.
class MapPingManager final : public IMapPingManager {
public:
    explicit MapPingManager(const IAreaLookup& areaLookup) : areaLookup(areaLookup) {}

    /// With the map's fog, the fog thins over a place that is pointed out before it is discovered.
    void Initialize(Ref<IWorldMapCameraController> camera, Ref<IMapPositionProvider> positions, Ref<IAreaPinger> pinger,
                    Ref<WorldMapFogOfWarView> fog = nullptr);

    void FocusArea(Id<AreaBlueprint> areaId) override { FocusAreas({areaId}, {}); }
    void FocusAreas(const std::vector<Id<AreaBlueprint>>& areas, const std::vector<MapPingPoint>& points) override;

private:
    Vec3 ToMap(const AreaData& area, Vec3 zonePosition) const;

    const IAreaLookup& areaLookup;
    Ref<IWorldMapCameraController> worldMapCameraController;
    Ref<IMapPositionProvider> mapPositionProvider;
    Ref<IAreaPinger> areaPinger;
    Ref<WorldMapFogOfWarView> fogOfWar;
};

} // namespace tolvaris
