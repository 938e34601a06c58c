#pragma once

#include "core/Task.h"
#include "game/state/Forward.h"

namespace tolvaris {

class IMapPingManager;
class ISceneNavigation;

namespace QuestLocator {

/// Opens the world map and points out where the quest goes on: its return object, or else its open objectives.
Task<> HandleLocateQuestClicked(ISceneNavigation* sceneNavigation, const IQuestManager* questManager,
                                const IBlueprintProvider* blueprintProvider, IMapPingManager* mapPingManager,
                                ActiveQuestPtr activeQuest);

} // namespace QuestLocator

} // namespace tolvaris
