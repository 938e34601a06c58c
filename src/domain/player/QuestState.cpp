/*
 * Builds a hero's starting state for a quest, unclaimed and with a zeroed counter for each
 * objective.
 */
#include "domain/player/QuestState.h"

#include "domain/blueprints/QuestBlueprints.h"

namespace tolvaris {

QuestState QuestState::CreateFromBlueprint(const QuestBlueprint& questBlueprint, std::int64_t heroId) {
    return {.heroId = heroId,
            .blueprintId = questBlueprint.id,
            .progress = std::vector<int>(questBlueprint.objectives.size())};
}

} // namespace tolvaris
