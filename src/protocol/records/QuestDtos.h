#pragma once

#include "domain/Forward.h"
#include "domain/Id.h"
#include "protocol/Nullable.h"

#include <cstdint>

namespace tolvaris {

/// One quest of a hero. The hero's id does not travel with it.
struct QuestStateDto {
    Id<QuestBlueprint> blueprintId;
    bool claimed = false;
    /// One number an objective.
    WireList<std::int32_t> progress = std::in_place;
};

/// All the quests of one hero.
struct QuestStateCollectionDto {
    std::int64_t heroId = 0;
    WireList<QuestStateDto> questStates = std::in_place;
};

/// The progress that an action made on one objective.
struct QuestStateUpdateDto {
    Nullable<QuestStateDto> updatedState;
    std::int32_t progressIndex = 0;
    std::int32_t progressChange = 0;
};

} // namespace tolvaris
