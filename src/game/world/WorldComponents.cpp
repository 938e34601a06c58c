#include "game/world/WorldComponents.h"

#include "engine/anim/Animator.h"
#include "engine/nav/BoxCollider.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/art/gradients/GradientPack.h"
#include "game/art/gradients/ZoneMaterialOverride.h"
#include "game/art/heroes/HeroViewSpawnHelper.h"
#include "game/art/heroes/HeroVisuals.h"
#include "game/art/heroes/ItemVisualsCollection.h"
#include "game/items/loot/InventoryItemCountView.h"
#include "game/quests/bar/QuestBarView.h"
#include "game/ui/bars/CurrencyItemView.h"
#include "game/ui/bars/HealthbarView.h"
#include "game/world/WorldSceneController.h"
#include "game/world/camera/CameraOffsetTouchArea.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/camera/MapCameraSnapshot.h"
#include "game/world/heroes/HeroMovementView.h"
#include "game/world/heroes/HeroView.h"
#include "game/world/heroes/LocalHeroMovementView.h"
#include "game/world/heroes/LocalHeroView.h"
#include "game/world/hud/WorldInterfaceView.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/hud/XPBarView.h"
#include "game/world/portals/PortalView.h"
#include "game/world/portals/ZonePortalsView.h"
#include "game/world/zones/CustomNavmeshBaker.h"
#include "game/world/zones/WorldSceneObjectToggle.h"
#include "game/world/zones/ZoneController.h"
#include "game/world/zones/ZoneLoadingScreenView.h"

namespace tolvaris {

void RegisterWorldComponents(ComponentRegistry& registry) {
    registry.Add<WorldSceneController>();
    registry.Add<CameraOffsetTouchArea, CameraRig, MapCameraSnapshot>();
    registry.Add<HeroMovementView, HeroView, LocalHeroMovementView, LocalHeroView>();
    registry.Add<WorldInterfaceView, WorldObjectInterfaceView, XPBarView>();
    registry.Add<PortalView, ZonePortalsView>();
    registry.Add<CustomNavmeshBaker, WorldSceneObjectToggle, ZoneController, ZoneLoadingScreenView>();
}

} // namespace tolvaris
