/*
 * Hands the component types of the game world to a registry that the caller owns. The types travel
 * as template arguments, so no component is created here and the function keeps nothing between
 * calls. An include alone adds nothing: a type reaches the registry from here only by being named
 * in one of the calls below.
 */
#include "game/world/WorldComponents.h"

#include "engine/anim/Animator.h"
#include "engine/nav/BoxCollider.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/art/gradients/GradientPack.h"
#include "game/art/gradients/ZoneMaterialOverride.h"
#include "game/art/heroes/HeroViewSpawnHelper.h"
#include "game/art/heroes/HeroVisuals.h"
#include "game/art/heroes/ItemVisualsCollection.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/chat/SpeechBubblesView.h"
#include "game/items/loot/InventoryItemCountView.h"
#include "game/items/loot/LootListView.h"
#include "game/quests/bar/QuestBarView.h"
#include "game/ui/bars/CurrencyItemView.h"
#include "game/ui/bars/HealthbarView.h"
#include "game/ui/bars/MobView.h"
#include "game/ui/widgets/SimpleButton.h"
#include "game/world/WorldGuidesView.h"
#include "game/world/WorldSceneController.h"
#include "game/world/camera/CameraOffsetTouchArea.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/camera/HeroSightline.h"
#include "game/world/camera/MapCameraSnapshot.h"
#include "game/world/encounters/GroupFightView.h"
#include "game/world/encounters/HeroSlotView.h"
#include "game/world/encounters/WorldObjectEnemyEncounterPopupView.h"
#include "game/world/heroes/HeroMovementView.h"
#include "game/world/heroes/HeroView.h"
#include "game/world/heroes/LocalHeroMovementView.h"
#include "game/world/heroes/LocalHeroView.h"
#include "game/world/hud/FadesUnderCards.h"
#include "game/world/hud/NamePlateLayout.h"
#include "game/world/hud/RowUnderCards.h"
#include "game/world/hud/WorldInterfaceView.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/hud/XPBarView.h"
#include "game/world/idle/ActiveIdleView.h"
#include "game/world/idle/IdleInfoPopupView.h"
#include "game/world/idle/IdleReportPopupView.h"
#include "game/world/idle/IdleRows.h"
#include "game/world/interaction/MobAggroIcon.h"
#include "game/world/interaction/WorldInteractionView.h"
#include "game/world/loot/LootDrop.h"
#include "game/world/loot/LootDropManager.h"
#include "game/world/loot/LootDropTester.h"
#include "game/world/loot/WastedEffect.h"
#include "game/world/objects/Aggro.h"
#include "game/world/objects/QuestAvailableMarkerView.h"
#include "game/world/objects/QuestBlockerToggleVisual.h"
#include "game/world/objects/WorldObjectMovement.h"
#include "game/world/objects/WorldObjectsView.h"
#include "game/world/portals/PortalView.h"
#include "game/world/portals/ZonePortalsView.h"
#include "game/world/zones/CustomNavmeshBaker.h"
#include "game/world/zones/WorldSceneObjectToggle.h"
#include "game/world/zones/ZoneController.h"
#include "game/world/zones/ZoneLoadingScreenView.h"

namespace tolvaris {

void RegisterWorldComponents(ComponentRegistry& registry) {
    // The groups follow the folders of the headers, starting with those directly in `game/world`.
    // No type is named twice, and no group takes anything from the one before it.
    registry.Add<WorldGuidesView, WorldSceneController>();
    registry.Add<CameraOffsetTouchArea, CameraRig, MapCameraSnapshot, HeroSightline>();
    // Each type is named for itself: passing HeroView does not pass LocalHeroView along with it.
    registry.Add<HeroMovementView, HeroView, LocalHeroMovementView, LocalHeroView>();
    registry.Add<WorldInterfaceView, WorldObjectInterfaceView, XPBarView, NamePlateLayout, FadesUnderCards,
                 RowUnderCards>();
    // IdleItemCountView and IdleMobKillView have no header of their own name above; their
    // declarations come in through one named differently, so look for them by type rather than by
    // file.
    registry.Add<ActiveIdleView, IdleInfoPopupView, IdleItemCountView, IdleMobKillView, IdleReportPopupView>();
    registry.Add<MobAggroIcon, WorldInteractionView>();
    registry.Add<LootDrop, LootDropManager, LootDropTester, WastedEffect>();
    // WorldObjectView and WorldObjectsView are two types, one letter apart, and both must stay in
    // the list.
    registry.Add<Aggro, QuestAvailableMarkerView, QuestBlockerToggleVisual, WorldObjectMovement, WorldObjectView,
                 WorldObjectsView>();
    // Portal, too, is declared in a header that does not bear its name.
    registry.Add<Portal, PortalView, ZonePortalsView>();
    registry.Add<GroupFightView, HeroSlotView, WorldObjectEnemyEncounterPopupView>();
    // A new type from the zones folder belongs in this list, together with an include that
    // declares it, since a template argument must be a known name.
    registry.Add<CustomNavmeshBaker, WorldSceneObjectToggle, ZoneController, ZoneLoadingScreenView>();
}

} // namespace tolvaris
