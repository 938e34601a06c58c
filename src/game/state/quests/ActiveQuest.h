#pragma once

#include "core/ReactiveProperty.h"
#include "domain/player/QuestState.h"
#include "game/state/Forward.h"

#include <string>
#include <vector>

namespace tolvaris {

/// One objective of an accepted quest. One whose game data is unknown or broken is logged, and is never done.
/// One that only lacks what its descriptions need has empty ones, and can still be done.
class ActiveQuestObjective {
public:
    ActiveQuestObjective(const IBlueprintProvider& blueprintProvider, int index, Id<QuestObjectiveBlueprint> id);
    /// An objective that belongs to no quest and is not in the game data. It has no progress.
    ActiveQuestObjective(const IBlueprintProvider& blueprintProvider, BlueprintPtr<QuestObjectiveBlueprint> blueprint);

    /// Its place among the quest's objectives and counters.
    int Index() const { return index; }
    const ReactiveProperty<int>& Progress() const { return progress; }
    const BlueprintPtr<QuestObjectiveBlueprint>& ObjectiveBlueprint() const { return objectiveBlueprint; }

    bool IsDone() const;
    int GetProgressLimit() const;
    std::string GetLongDescription() const;
    std::string GetShortDescription() const;

private:
    friend class ActiveQuest;

    void Bind();
    void Validate();

    const IBlueprintProvider& blueprintProvider;
    int index = 0;
    Id<QuestObjectiveBlueprint> id;
    BlueprintPtr<QuestObjectiveBlueprint> objectiveBlueprint;
    bool isValid = false;
    bool hasTexts = false;
    ReactiveProperty<int> progress;
};

/// A quest that the hero has accepted and not yet claimed. Screens observe it; only the quest service changes it.
class ActiveQuest {
public:
    ActiveQuest(const IBlueprintProvider& blueprintProvider, QuestState state);

    Id<QuestBlueprint> QuestId() const { return questState.blueprintId; }
    const BlueprintPtr<QuestBlueprint>& Blueprint() const { return blueprint; }
    /// Has a counter for every objective; those that the server left out are 0.
    const QuestState& GetQuestState() const { return questState; }
    /// The objectives, in the blueprint's order.
    const std::vector<std::shared_ptr<ActiveQuestObjective>>& Progress() const { return objectives; }

    const ReactiveProperty<bool>& IsTracked() const { return isTracked; }
    /// Set when an objective's progress makes the quest claimable; cleared only by an update that says it is claimed.
    const ReactiveProperty<bool>& Claimable() const { return claimable; }
    /// Not claimed, and every objective done.
    bool IsClaimable() const;
    /// From a claim's or an abandon's request until the server's answer. Meanwhile the quest is out of the active
    /// list, and a claimed one is counted as claimed, but a refusal brings it back.
    const ReactiveProperty<bool>& IsLeaving() const { return isLeaving; }

    /// Takes a newer state, and publishes every objective's progress whether it changed or not.
    void Update(QuestState newState);
    void OnBlueprintsRefreshed();

private:
    friend class QuestManager;

    /// Changes and publishes one counter. An index without an objective is ignored.
    void SetProgress(int index, int value);

    const IBlueprintProvider& blueprintProvider;
    BlueprintPtr<QuestBlueprint> blueprint;
    QuestState questState;
    std::vector<std::shared_ptr<ActiveQuestObjective>> objectives;
    ReactiveProperty<bool> isTracked;
    ReactiveProperty<bool> claimable;
    ReactiveProperty<bool> isLeaving;
};

} // namespace tolvaris
