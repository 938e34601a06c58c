/*
 * Decides when a quest has only its hand-in left, and builds a stand-alone objective for that
 * step.
 */
#include "game/quests/ReturnObjective.h"

#include "domain/Blueprints.h"
#include "game/state/quests/ActiveQuest.h"

namespace tolvaris {

bool AwaitsReturn(const ActiveQuest& quest) {
    return quest.IsClaimable() && quest.Blueprint()->returnInstance != 0;
}

BlueprintPtr<QuestObjectiveBlueprint> MakeReturnObjective(const QuestBlueprint& quest,
                                                          const IBlueprintProvider& blueprintProvider) {
    // The instance is dereferenced for its area and zone, so the quest needs a return instance;
    // `AwaitsReturn` checks for that. Each call builds a new object.
    const auto instance = blueprintProvider.Get(quest.returnInstance);
    auto objective = std::make_shared<QuestObjectiveBlueprint>();
    objective->type = QuestObjectiveType::ReturnQuest;
    objective->shortDescription = quest.returnObjective;
    objective->longDescription = quest.returnObjective;
    objective->areaId = instance->areaId;
    objective->zoneId = instance->zoneId;
    objective->ids = {quest.returnInstance};
    return objective;
}

} // namespace tolvaris
