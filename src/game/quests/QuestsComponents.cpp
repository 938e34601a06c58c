#include "game/quests/QuestsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/quests/QuestObjectiveIconView.h"
#include "game/quests/bar/QuestBarItemObjectiveView.h"
#include "game/quests/bar/QuestBarItemView.h"
#include "game/quests/bar/QuestBarToggleView.h"
#include "game/quests/bar/QuestBarView.h"

namespace tolvaris {

void RegisterQuestsComponents(ComponentRegistry& registry) {
    registry.Add<QuestObjectiveIconView>();
    registry.Add<QuestBarItemObjectiveView, QuestBarItemView, QuestBarToggleView, QuestBarView>();
}

} // namespace tolvaris
