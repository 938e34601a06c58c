/*
 * Adds the component types of the items screens, popups, cards and tools to a ComponentRegistry in
 * one call. The types are passed as template arguments, so the headers that define them are
 * included here.
 */
#include "game/items/ItemsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/art/lookups/CommonLookup.h"
#include "game/art/lookups/ItemImageLookup.h"
#include "game/items/InventoryItemView.h"
#include "game/items/ItemVisualTool.h"
#include "game/items/cards/ItemPreviewTooltipView.h"
#include "game/items/loot/InventoryItemCountView.h"
#include "game/items/loot/LootListView.h"
#include "game/items/loot/LootedItemView.h"
#include "game/items/popups/CombatRewardPopupView.h"
#include "game/items/popups/FilterSellPopupView.h"
#include "game/items/popups/ItemPreviewPopupView.h"
#include "game/items/popups/ItemSelectedPopupView.h"
#include "game/items/vendor/VendorItemView.h"
#include "game/items/vendor/VendorPopupView.h"
#include "game/ui/widgets/HoldButton.h"
#include "game/ui/widgets/PipBadgeView.h"

namespace tolvaris {

// A new component of this area has to be added to one of these lists to be registered here. The
// split into calls groups related types: cards and tools, popups, vendor, then loot.
void RegisterItemsComponents(ComponentRegistry& registry) {
    registry.Add<InventoryItemView, ItemPreviewCard, ItemPreviewTooltipView, ItemStatVisualizer, ItemVisualTool>();
    registry.Add<CombatRewardPopupView, FilterSellPopupView, ItemPreviewPopupView, ItemSelectedPopupView>();
    registry.Add<VendorItemCostView, VendorItemView, VendorPopupView>();
    registry.Add<InventoryItemCountView, LootedItemView, LootListView>();
}

} // namespace tolvaris
