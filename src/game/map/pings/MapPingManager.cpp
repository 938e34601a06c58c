/*
 * Points out places on the world map: looks up their areas, turns zone positions into map
 * positions, centres the camera on them and has the pinger flash them. The fog, where there is
 * one, is told of the requested areas only, not of the points.
 */
#include "game/map/pings/MapPingManager.h"

#include "domain/blueprints/WorldBlueprints.h"
#include "game/map/IMapPositionProvider.h"
#include "game/map/IWorldMapCameraController.h"
#include "game/map/fog/WorldMapFogOfWarView.h"
#include "game/map/pings/AreaPinger.h"
#include "game/state/areas/IAreaLookup.h"

namespace tolvaris {

void MapPingManager::Initialize(Ref<IWorldMapCameraController> camera, Ref<IMapPositionProvider> positions,
                                Ref<IAreaPinger> pinger, Ref<WorldMapFogOfWarView> fog) {
    worldMapCameraController = std::move(camera);
    mapPositionProvider = std::move(positions);
    areaPinger = std::move(pinger);
    fogOfWar = std::move(fog);
}

void MapPingManager::FocusAreas(const std::vector<Id<AreaBlueprint>>& areas, const std::vector<MapPingPoint>& points) {
    // The camera and position provider are used below without a check, so they must be set
    // whenever the pinger is.
    if (!areaPinger)
        return;

    Vec3 sum(0);
    std::vector<IAreaPinger::Outline> outlines;
    for (const Id<AreaBlueprint> areaId : areas) {
        if (const AreaData* const area = areaLookup.GetArea(areaId)) {
            // An area weighs as much as one point, whatever its size.
            sum += ToMap(*area, area->Center());
            IAreaPinger::Outline& outline = outlines.emplace_back();
            for (const AreaData::Segment& segment : area->Segments())
                outline.push_back(ToMap(*area, segment.from));
        }
    }
    std::vector<IAreaPinger::Circle> circles;
    for (const MapPingPoint& point : points) {
        if (const AreaData* const area = areaLookup.GetArea(point.areaId)) {
            // Only the centre is converted; the radius is passed on as given.
            circles.push_back({ToMap(*area, point.position), point.radius});
            sum += circles.back().center;
        }
    }

    // Counts what was found, not what was asked for: with two of three areas known, the sum is
    // halved. With none, the camera and any earlier ping are left alone.
    if (const std::size_t count = outlines.size() + circles.size(); count > 0) {
        worldMapCameraController->MoveTo(sum / static_cast<float>(count));
        areaPinger->Ping(outlines, circles);
        // An outline around fog would frame nothing that the player can see.
        if (fogOfWar)
            fogOfWar->PeekAt(areas);
    }
}

Vec3 MapPingManager::ToMap(const AreaData& area, Vec3 zonePosition) const {
    return mapPositionProvider->GetMapPosition(area.blueprint->zoneId, zonePosition);
}

} // namespace tolvaris
