#pragma once

#include "domain/Forward.h"

namespace tolvaris {

/// A hero's progress in one quest.
struct QuestState {
    std::int64_t heroId = 0;
    Id<QuestBlueprint> blueprintId;
    /// One counter for each of the quest's objectives.
    std::vector<int> progress;
    bool claimed = false;

    static QuestState CreateFromBlueprint(const QuestBlueprint& questBlueprint, std::int64_t heroId);

    bool operator==(const QuestState&) const = default;
};

/// A change of one objective's counter, with the state it led to.
struct QuestStateUpdate {
    QuestState updatedState;
    int progressIndex = 0;
    int progressChange = 0;
};

} // namespace tolvaris
