#pragma once

#include "core/Ref.h"
#include "game/quests/IMapPingManager.h"
#include "game/state/Forward.h"

namespace tolvaris {

class IAreaPinger;
class IMapPositionProvider;
class IWorldMapCameraController;

/// Does nothing until the map scene has initialised it.
class MapPingManager final : public IMapPingManager {
public:
    explicit MapPingManager(const IAreaLookup& areaLookup) : areaLookup(areaLookup) {}

    void Initialize(Ref<IWorldMapCameraController> camera, Ref<IMapPositionProvider> positions,
                    Ref<IAreaPinger> pinger);

    void FocusArea(Id<AreaBlueprint> areaId) override { FocusAreas({areaId}, {}); }
    void FocusAreas(const std::vector<Id<AreaBlueprint>>& areas, const std::vector<MapPingPoint>& points) override;

private:
    Vec3 ToMap(const AreaData& area, Vec3 zonePosition) const;

    const IAreaLookup& areaLookup;
    Ref<IWorldMapCameraController> worldMapCameraController;
    Ref<IMapPositionProvider> mapPositionProvider;
    Ref<IAreaPinger> areaPinger;
};

} // namespace tolvaris
