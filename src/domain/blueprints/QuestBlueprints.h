#pragma once

#include "domain/Enums.h"
#include "domain/blueprints/BlueprintBase.h"
#include "domain/movement/Vector3f.h"

#include <string>

namespace tolvaris {

/// A quest with its giver, conditions, objectives and rewards.
struct QuestBlueprint : BlueprintBase<QuestBlueprint> {
    QuestType type = QuestType::Invalid;
    Id<QuestBlueprint> autoAcceptNext;
    /// Also the level of the generated reward items.
    int level = 0;
    int visibleFromHeroLevel = 0;
    int expireTimeInSeconds = 0;
    std::string name;
    std::string description;
    std::string requirementsNotMetDescription;
    Id<WorldObjectBlueprint> questGiver;
    std::vector<Id<CurrencyRewardBlueprint>> rewardCurrencies;
    std::vector<Id<ProgressionRewardBlueprint>> rewardProgression;
    std::vector<Id<ItemBlueprint>> rewardItems;
    Id<QuestChainBlueprint> questChain;
    std::vector<Id<QuestRequirementBlueprint>> requirements;
    /// Parallel to `QuestState::progress`.
    std::vector<Id<QuestObjectiveBlueprint>> objectives;
    std::vector<Id<QuestPrerequisiteBlueprint>> prerequisites;
    /// Where the completed quest is handed in, if anywhere.
    Id<WorldObjectInstanceBlueprint> returnInstance;
    std::string onReturnDescription;
    std::string returnObjective;

    void Validate(BlueprintValidationContext& context) const;
};

/// One objective of a quest. Its kind gives the lists their meaning; a missing entry is an out-of-range error.
///
///     kind              ids                 values          strings
///     KillMobs          mobs that count     kills needed
///     GatherQuestItems  mobs that drop it   items needed    name, plural, description, optional rarity
///     Interact          the placed object                   header, message, button label
///     CompleteQuest     the quest
///     ReturnQuest       the placed object
struct QuestObjectiveBlueprint : BlueprintBase<QuestObjectiveBlueprint> {
    QuestObjectiveType type = QuestObjectiveType::Invalid;
    std::vector<std::string> strings;
    std::vector<std::int64_t> ids;
    std::vector<int> values;
    std::vector<int> weights;
    Id<ZoneBlueprint> zoneId;
    /// Also the destination of `TravelToArea`.
    Id<AreaBlueprint> areaId;
    /// Templates in which "{}" is the target's name; empty selects the built-in one.
    std::string shortDescription;
    std::string longDescription;
    std::string icon;
    /// What the map points at instead of the default target, when the instance is set or the radius is not 0.
    Id<WorldObjectInstanceBlueprint> locateOverrideInstanceId;
    Vector3f locateOverridePosition;
    float locateOverrideRadius = 0;
    Id<AreaBlueprint> locateOverrideAreaId;

    /// An invalid-operation error for an unknown kind.
    bool IsDone(int progress) const;
    int GetProgressLimit() const;
    /// The rarity in which a gathered quest item is shown.
    Rarity GetRarity() const;

    /// The texts with their names filled in and "{progress}" left standing.
    std::string GetShortDescriptionTemplate(const IBlueprintProvider& provider) const;
    std::string GetLongDescriptionTemplate(const IBlueprintProvider& provider) const;
    std::string EvaluateShortDescription(const IBlueprintProvider& provider, int progress) const;
    std::string EvaluateLongDescription(const IBlueprintProvider& provider, int progress) const;
    /// The long text as shown before the quest is accepted.
    std::string EvaluatePreQuestDescription(const IBlueprintProvider& provider) const;

    void Validate(BlueprintValidationContext& context) const;
};

/// A condition for being offered a quest; `value` is a quest id or a hero class.
struct QuestPrerequisiteBlueprint : BlueprintBase<QuestPrerequisiteBlueprint> {
    QuestPrerequisiteType type = QuestPrerequisiteType::Invalid;
    std::int64_t value = 0;
};

/// A condition that only the server evaluates; `value` is a quest id or an item level.
struct QuestRequirementBlueprint : BlueprintBase<QuestRequirementBlueprint> {
    QuestRequirementType type = QuestRequirementType::Invalid;
    std::int64_t value = 0;
};

/// A series of quests.
struct QuestChainBlueprint : BlueprintBase<QuestChainBlueprint> {
    int totalQuestCount = 0;
};

} // namespace tolvaris
