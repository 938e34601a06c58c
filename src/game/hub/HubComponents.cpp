#include "game/hub/HubComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/hub/quests/PlaceholderScreens.h"
#include "game/hub/quests/QuestsSceneController.h"
#include "game/hub/quests/QuestsScreenView.h"
#include "game/hub/shop/InventorySceneController.h"
#include "game/hub/shop/ShopSceneController.h"
#include "game/hub/shop/ShopScreenView.h"
#include "game/overlay/TopCurrencyView.h"
#include "game/quests/QuestInfoView.h"
#include "game/quests/QuestListItemView.h"
#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {

void RegisterHubComponents(ComponentRegistry& registry) {
    registry.Add<CampaignScreenView, QuestsSceneController, QuestsScreenView, ReputationScreenView>();
    registry.Add<InventorySceneController, ShopSceneController, ShopScreenView>();
}

} // namespace tolvaris
