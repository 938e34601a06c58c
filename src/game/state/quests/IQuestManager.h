#pragma once

#include "core/ObservableList.h"
#include "engine/platform/Math.h"
#include "game/state/quests/ActiveQuest.h"

#include <span>

namespace tolvaris {

/// The current hero's quests. Each flow shows its change at once and undoes it when the server refuses; only a refused
/// claim is told to the player, and a claim is announced once the server has agreed to it.
class IQuestManager {
public:
    virtual ~IQuestManager() = default;

    /// What this kind of giver offers that the hero can accept now.
    virtual BlueprintList<QuestBlueprint> GetAvailableQuests(Id<WorldObjectBlueprint> giver) const = 0;
    virtual const ObservableList<Id<QuestBlueprint>>& CompletedQuests() const = 0;
    virtual const ObservableList<ActiveQuestPtr>& ActiveQuests() const = 0;
    /// At most four, oldest first.
    virtual const ObservableList<ActiveQuestPtr>& TrackedQuests() const = 0;
    /// Those whose claim or abandon waits for the server's answer. They are out of the active list, and until the
    /// answer no giver offers them again.
    virtual const ObservableList<ActiveQuestPtr>& LeavingQuests() const = 0;
    /// Null when the quest is not active.
    virtual ActiveQuestPtr FindActiveQuest(Id<QuestBlueprint> questId) const = 0;

    /// Replaces the active quests.
    virtual void InitializeQuestState(const std::vector<QuestState>& states) = 0;
    virtual void UpdateQuestState(const std::vector<QuestState>& states) = 0;
    /// Takes the server's states of the hero's quests, fetched anew, where they differ from what shows here. A quest
    /// that is active here and unknown to the server is left to the flow that added it. One whose claim or abandon is
    /// out is left to the answer: if that is a refusal, the quest comes back as the server last told.
    virtual void ResyncQuestStates(const std::vector<QuestState>& states) = 0;
    /// Applies the progress that a fight, a gathering or idle time reported. A gathered quest item first flies to the
    /// hero from one of the positions.
    virtual void UpdateQuestStateProgress(const std::vector<QuestStateUpdate>& questStates,
                                          std::span<const Vec3> worldPosition) = 0;
    /// Null for a claimed state of a quest that was not active. A claimable quest that has no object to return to is
    /// claimed automatically a moment later.
    virtual ActiveQuestPtr AddOrUpdateQuestState(QuestState state) = 0;

    /// Also tracks the quest. Does nothing for one that is active already.
    virtual Task<> AcceptQuest(BlueprintPtr<QuestBlueprint> quest) = 0;
    /// Does nothing for a quest that is not active, such as one that is being claimed.
    virtual Task<> AbandonQuest(ActiveQuestPtr quest) = 0;
    /// The oldest of four gives way.
    virtual void TrackQuest(ActiveQuestPtr quest) = 0;
    virtual void UntrackQuest(ActiveQuestPtr quest) = 0;
    /// Tracks those of the active quests that were tracked in the last session.
    virtual void RestoreTrackedQuests() = 0;
    /// Ends when the rewards are applied and a follow-up quest, if there is one, has been added.
    virtual Task<> ClaimQuest(ActiveQuestPtr quest) = 0;
    /// Completes an objective that takes one step, unless its counter has moved already.
    virtual Task<> ProgressQuest(Id<QuestBlueprint> questId, Id<QuestObjectiveBlueprint> objectiveId) = 0;
    virtual void OnBlueprintsRefreshed() = 0;

    /// Raised at every update of a claimable quest that has an object to return to.
    Event<ActiveQuestPtr> questBecameClaimable;
};

} // namespace tolvaris
