/*
 * Adds the world map's component types to a registry that the caller owns, in three groups:
 * controllers, fog and lettering, and markers.
 */
#include "game/map/MapComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/chat/SpeechBubblesView.h"
#include "game/map/MapLabelClearance.h"
#include "game/map/MapLettering.h"
#include "game/map/WorldMapCameraController.h"
#include "game/map/WorldMapSceneController.h"
#include "game/map/ZoneMapController.h"
#include "game/map/fog/FogOfWarPlane.h"
#include "game/map/fog/FoggedAreaName.h"
#include "game/map/fog/WorldMapFogOfWarView.h"
#include "game/map/markers/LocalPlayerWorldMapView.h"
#include "game/map/markers/OtherHeroWorldMapView.h"
#include "game/map/markers/WorldObjectInstanceMapView.h"
#include "game/map/markers/WorldObjectsWorldMapView.h"
#include "game/map/pings/AreaPinger.h"
#include "game/world/hud/WorldInterfaceView.h"

namespace tolvaris {

// The types are passed as template arguments, so a new map component needs its header included
// above and its name in one of these lists. ReferenceCoordinate and QuestGiverWorldMapView have no
// header of their own name here; they come in through the others.
void RegisterMapComponents(ComponentRegistry& registry) {
    registry
        .Add<AreaPinger, ReferenceCoordinate, WorldMapCameraController, WorldMapSceneController, ZoneMapController>();
    registry.Add<FogOfWarPlane, FoggedAreaName, WorldMapFogOfWarView, MapLabelClearance, MapLettering>();
    registry.Add<LocalPlayerWorldMapView, OtherHeroWorldMapView, QuestGiverWorldMapView, WorldObjectInstanceMapView,
                 WorldObjectsWorldMapView>();
}

} // namespace tolvaris
