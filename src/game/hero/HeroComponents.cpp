/*
 * Makes the component classes of the hero, skills and talents screens known to the registry by
 * type.
 */
#include "game/hero/HeroComponents.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/art/SliceCounterView.h"
#include "game/art/heroes/HeroViewSpawnHelper.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/hero/HeroSceneController.h"
#include "game/hero/HeroScreenView.h"
#include "game/hero/StageFraming.h"
#include "game/hero/equipment/EquippedItemsView.h"
#include "game/hero/inventory/EquipmentInventoryView.h"
#include "game/hero/skills/SkillInfoView.h"
#include "game/hero/skills/SkillUpgradePopupView.h"
#include "game/hero/skills/SkillsScreenView.h"
#include "game/hero/stats/StatsView.h"
#include "game/hero/talents/TalentsScreenView.h"
#include "game/items/InventoryItemView.h"
#include "game/items/vendor/VendorItemCostView.h"
#include "game/skills/SkillDescriptionView.h"
#include "game/skills/SkillIconView.h"
#include "game/skills/tooltips/SkillInfoTooltipView.h"
#include "game/skills/wheel/WheelView.h"
#include "game/ui/widgets/PipBadgeView.h"
#include "game/world/heroes/LocalHeroView.h"

namespace tolvaris {

// A component class that a hero scene file names has to be in this list, and the call has to come
// before such a file is loaded. Presenters are absent because code creates them with MakeRef, as
// HeroSceneController::Initialize does.
void RegisterHeroComponents(ComponentRegistry& registry) {
    registry.Add<HeroSceneController, HeroScreenView, StageFraming, TalentsScreenView>();
    registry.Add<EquipmentInventoryView, EquippedItemsView, StatFieldView, StatsView>();
    registry.Add<SkillInfoView, SkillsScreenView, SkillUpgradePopupView>();
}

} // namespace tolvaris
