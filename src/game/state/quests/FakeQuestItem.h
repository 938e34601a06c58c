#pragma once

#include "game/state/Forward.h"

namespace tolvaris {

struct QuestStateUpdate;

/// One step of a gather objective as a stack item, to be shown like loot. It exists on the client only.
EvaluatedItemPtr CreateFakeQuestItem(const QuestObjectiveBlueprint& objective, const QuestStateUpdate& update);

} // namespace tolvaris
