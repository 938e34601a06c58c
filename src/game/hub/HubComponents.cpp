/*
 * Makes the component types of the hub, leaderboard, house, quest and shop scenes known to the
 * registry passed in. It keeps no state of its own, and the calls are grouped roughly by scene.
 */
#include "game/hub/HubComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/hero/equipment/EquippedItemsView.h"
#include "game/hero/stats/StatsView.h"
#include "game/hub/HubSceneController.h"
#include "game/hub/HubScreenView.h"
#include "game/hub/house/HouseSceneController.h"
#include "game/hub/house/HouseScreenView.h"
#include "game/hub/inspect/InspectPlayerPopupView.h"
#include "game/hub/leaderboards/ArenaScreenView.h"
#include "game/hub/leaderboards/LeaderboardScreenView.h"
#include "game/hub/quests/PlaceholderScreens.h"
#include "game/hub/quests/QuestsSceneController.h"
#include "game/hub/quests/QuestsScreenView.h"
#include "game/hub/settings/SettingsPopupView.h"
#include "game/hub/shop/InventoryBootstrapper.h"
#include "game/hub/shop/ShopSceneController.h"
#include "game/hub/shop/ShopScreenView.h"
#include "game/overlay/TopCurrencyView.h"
#include "game/quests/QuestInfoView.h"
#include "game/quests/QuestListItemView.h"
#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {

// The types are template arguments, so a type added to a list also needs its declaration included
// above.
void RegisterHubComponents(ComponentRegistry& registry) {
    registry.Add<HubSceneController, HubScreenView, InspectPlayerPopupView, SettingsPopupView>();
    registry.Add<ArenaScreenView, LeaderboardItem, LeaderboardListView, LeaderboardScreenView, LeaderboardTabButton>();
    registry.Add<HouseSceneController, HouseScreenView, PlaceholderScreenView>();
    // CampaignScreenView and ReputationScreenView have no header of their own name among the
    // includes, so look for them in one that is named otherwise. The same goes for
    // InventorySceneController below.
    registry.Add<CampaignScreenView, QuestsSceneController, QuestsScreenView, ReputationScreenView>();
    registry.Add<InventoryBootstrapper, InventorySceneController, ShopSceneController, ShopScreenView>();
}

} // namespace tolvaris
