/*
 * Tells the scene engine's registry which UI component types exist, in a single function that
 * passes them as template arguments. The calls are grouped roughly by area: bars, loading, popups,
 * world object popups, and widgets with tooltips.
 */
#include "game/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/art/lookups/CommonLookup.h"
#include "game/ui/bars/ActivityBarView.h"
#include "game/ui/bars/CurrencyItemView.h"
#include "game/ui/bars/HealthbarView.h"
#include "game/ui/bars/MobView.h"
#include "game/ui/loading/LoadingScreenView.h"
#include "game/ui/popups/ConfirmationPopupView.h"
#include "game/ui/popups/PopupBackgroundView.h"
#include "game/ui/popups/PopupStack.h"
#include "game/ui/popups/WorldObjectMessagePopupView.h"
#include "game/ui/popups/WorldObjectQuestInteractionPopupView.h"
#include "game/ui/tooltips/TooltipKeepOut.h"
#include "game/ui/widgets/HoldButton.h"
#include "game/ui/widgets/PipBadgeView.h"
#include "game/ui/widgets/ScrollViewEnableWhenVisible.h"
#include "game/ui/widgets/ShadeAround.h"

namespace tolvaris {

// A type can be listed only if one of the includes above declares it, so adding a component takes
// an include as well as an entry. Within each call the names are in alphabetical order.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Add<ActivityBarView, CurrencyItemView, HealthbarView, MobView>();
    registry.Add<LoadingScreenView>();
    registry.Add<ConfirmationPopupView, ExamplePopupView, PopupBackgroundView, PopupStack>();
    registry.Add<WorldObjectMessagePopupView, WorldObjectQuestInteractionPopupView, WorldObjectShortMessagePopupView>();
    registry.Add<HoldButton, PipBadgeView, ScrollViewEnableWhenVisible, ShadeAround, SimpleButton, TooltipKeepOut>();
}

} // namespace tolvaris
