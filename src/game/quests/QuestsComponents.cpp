/*
 * Enters the quest views, their popups and the quest bar's parts in the component registry.
 */
#include "game/quests/QuestsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/items/InventoryItemView.h"
#include "game/quests/QuestInfoView.h"
#include "game/quests/QuestListItemView.h"
#include "game/quests/QuestObjectiveIconView.h"
#include "game/quests/QuestObjectiveItemView.h"
#include "game/quests/bar/QuestBarItemObjectiveView.h"
#include "game/quests/bar/QuestBarItemView.h"
#include "game/quests/bar/QuestBarToggleView.h"
#include "game/quests/bar/QuestBarView.h"
#include "game/quests/popups/QuestGiverPopupView.h"
#include "game/quests/popups/QuestInfoPopupView.h"

namespace tolvaris {

// Takes each component as a template argument, so the full class definitions must be included
// above. A quest component absent from these lists is not registered by this function.
void RegisterQuestsComponents(ComponentRegistry& registry) {
    registry.Add<QuestInfoView, QuestListItemView, QuestObjectiveIconView, QuestObjectiveItemView>();
    registry.Add<QuestGiverPopupView, QuestInfoPopupView>();
    registry.Add<QuestBarItemObjectiveView, QuestBarItemView, QuestBarToggleView, QuestBarView>();
}

} // namespace tolvaris
