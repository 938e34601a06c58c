/*
 * Makes the components of the fight screens known to the registry, in groups that follow the
 * folders they come from. The headers above supply full definitions of types that other headers
 * only declare, such as CombatView in CombatSceneController.h.
 */
#include "game/fight/FightComponents.h"

#include "engine/anim/TimelinePlayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/art/heroes/ItemVisualsCollection.h"
#include "game/fight/CombatSceneController.h"
#include "game/fight/CombatTester.h"
#include "game/fight/effects/CombatProjectileView.h"
#include "game/fight/effects/DestroyInTime.h"
#include "game/fight/effects/SignalReceive.h"
#include "game/fight/environment/CombatEnvironment.h"
#include "game/fight/environment/CombatUnitSlot.h"
#include "game/fight/labels/CombatEffectLabelView.h"
#include "game/fight/labels/CombatEffectLabels.h"
#include "game/fight/labels/DamageNumber.h"
#include "game/fight/units/CombatUnitBarManager.h"
#include "game/fight/units/CombatUnitBarView.h"
#include "game/fight/units/CombatUnitDirector.h"
#include "game/fight/units/CombatUnitView.h"
#include "game/fight/units/HudBarView.h"
#include "game/fight/view/CombatView.h"
#include "game/skills/CombatSkillVisualViewCollection.h"
#include "game/skills/buffs/CombatBuffVFXViewCollection.h"
#include "game/skills/wheel/WheelView.h"
#include "game/ui/widgets/PipBadgeView.h"

namespace tolvaris {

void RegisterFightComponents(ComponentRegistry& registry) {
    registry.Add<CombatSceneController, CombatView, CombatEnvironment, CombatUnitSlot>();
    registry.Add<CombatUnitView, CombatUnitDirector, CombatUnitBarManager, CombatUnitBarView, HudBarView>();
    registry.Add<CombatEffectLabels, CombatEffectLabelView, DamageNumber>();
    // OngoingBuffEffect, also a component in the effects folder, is not in this list; unlike
    // these, it declares no SCENE_MEMBERS.
    registry.Add<CombatProjectileView, DestroyInTime, SignalReceive>();
    // DragRelay goes with the tester because the tester's fastStep field refers to one.
    registry.Add<CombatTester, DragRelay>();
}

} // namespace tolvaris
