/*
 * Adds the overlay's component types to the registry it is handed, and keeps nothing itself. The
 * types are named at compile time as template arguments, so a new overlay component is registered
 * here only once it is added to one of these calls, and its header must be included above.
 */
#include "game/overlay/OverlayComponents.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/art/lookups/ItemImageLookup.h"
#include "game/overlay/AnnouncementView.h"
#include "game/overlay/BottomBarView.h"
#include "game/overlay/InventoryItemVisual.h"
#include "game/overlay/TooltipManager.h"
#include "game/overlay/TopCurrencyView.h"
#include "game/overlay/levelup/LevelUpPopupView.h"
#include "game/skills/SkillIconView.h"
#include "game/ui/bars/CurrencyItemView.h"
#include "game/ui/widgets/PipBadgeView.h"
#include "game/ui/widgets/ShadeAround.h"
#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {

void RegisterOverlayComponents(ComponentRegistry& registry) {
    registry.Add<AnnouncementView, BottomBarView>();
    registry.Add<InventoryItemVisual, TooltipManager, TopCurrencyView>();
    registry.Add<LevelUpPopupView, LevelUpUnlockItemView>();
}

} // namespace tolvaris
