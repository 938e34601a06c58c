#include "game/hub/HubComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/hub/shop/InventorySceneController.h"
#include "game/hub/shop/ShopSceneController.h"
#include "game/hub/shop/ShopScreenView.h"
#include "game/overlay/TopCurrencyView.h"

namespace tolvaris {

void RegisterHubComponents(ComponentRegistry& registry) {
    registry.Add<InventorySceneController, ShopSceneController, ShopScreenView>();
}

} // namespace tolvaris
