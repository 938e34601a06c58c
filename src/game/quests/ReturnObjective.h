#pragma once

#include "game/state/Forward.h"

namespace tolvaris {

/// Whether all that is left of the quest is to hand it in at a world object.
bool AwaitsReturn(const ActiveQuest& quest);

/// The objective that screens show for that last step. It is not part of the game data.
BlueprintPtr<QuestObjectiveBlueprint> MakeReturnObjective(const QuestBlueprint& quest,
                                                          const IBlueprintProvider& blueprintProvider);

} // namespace tolvaris
