/*
 * Holds the wire records of quests and of the parts that quests are made of, as plain structs
 * without methods. A quest lists its requirements, objectives, prerequisites and rewards by id, so
 * a reader needs those records too before it can show or check the quest. Quests also link to each
 * other, through the quest to accept next and through a shared chain record.
 */
#pragma once

#include "domain/Enums.h"
#include "domain/Forward.h"
#include "domain/Id.h"
#include "protocol/Nullable.h"
#include "protocol/records/Vector3Dto.h"

#include <cstdint>
#include <string>

namespace tolvaris {

// Each record mirrors the blueprint of the same name, which explains its members.

struct QuestBlueprintDto {
    QuestType type{};
    Id<QuestBlueprint> autoAcceptNext;
    std::int32_t level = 0;
    std::int32_t visibleFromHeroLevel = 0;
    std::int32_t expireTimeInSeconds = 0;
    std::string name;
    std::string description;
    std::string requirementsNotMetDescription;
    Id<WorldObjectBlueprint> questGiver;
    WireList<Id<CurrencyRewardBlueprint>> rewardCurrencies;
    WireList<Id<ProgressionRewardBlueprint>> rewardProgression;
    WireList<Id<ItemBlueprint>> rewardItems;
    Id<QuestChainBlueprint> questChain;
    WireList<Id<QuestRequirementBlueprint>> requirements;
    WireList<Id<QuestObjectiveBlueprint>> objectives;
    WireList<Id<QuestPrerequisiteBlueprint>> prerequisites;
    std::int64_t version = 0;
    Id<QuestBlueprint> id;
    Id<WorldObjectInstanceBlueprint> returnInstance;
    std::string onReturnDescription;
    std::string returnObjective;
};

struct QuestObjectiveBlueprintDto {
    QuestObjectiveType type{};
    // This list and the three after it start present and empty, so a fresh objective can be filled
    // without creating them first. The lists of a quest above start in the wrapper's default state
    // instead.
    WireList<std::string> strings = std::in_place;
    WireList<std::int64_t> ids = std::in_place;
    WireList<std::int32_t> values = std::in_place;
    WireList<std::int32_t> weights = std::in_place;
    Id<ZoneBlueprint> zoneId;
    Id<AreaBlueprint> areaId;
    std::int64_t version = 0;
    Id<QuestObjectiveBlueprint> id;
    std::string longDescription;
    std::string shortDescription;
    std::string icon;
    Id<WorldObjectInstanceBlueprint> locateOverrideInstanceId;
    // Nullable, so that an objective without a position can be told from one placed at 0, 0, 0.
    Nullable<Vector3Dto> locateOverridePosition;
    float locateOverrideRadius = 0;
    Id<AreaBlueprint> locateOverrideAreaId;
};

struct QuestPrerequisiteBlueprintDto {
    QuestPrerequisiteType type{};
    std::int64_t value = 0;
    std::int64_t version = 0;
    Id<QuestPrerequisiteBlueprint> id;
};

struct QuestRequirementBlueprintDto {
    QuestRequirementType type{};
    std::int64_t value = 0;
    std::int64_t version = 0;
    Id<QuestRequirementBlueprint> id;
};

struct QuestChainBlueprintDto {
    std::int32_t totalQuestCount = 0;
    std::int64_t version = 0;
    Id<QuestChainBlueprint> id;
};

} // namespace tolvaris
