#pragma once

#include "game/state/quests/IQuestManager.h"

#include <map>

namespace tolvaris {

/// Also keeps the tracked quests on the device, and progresses travel objectives as the hero enters areas.
class QuestManager final : public IQuestManager {
public:
    QuestManager(const IBlueprintProvider& blueprintProvider, IGameClient& client, ClientState& clientState,
                 ILocalStorage& localStorage, ILocalHeroMovementManager& movementManager, IAnnouncements& announcements,
                 IAnalyticsManager& analyticsManager);

    BlueprintList<QuestBlueprint> GetAvailableQuests(Id<WorldObjectBlueprint> giver) const override;
    const ObservableList<Id<QuestBlueprint>>& CompletedQuests() const override { return completedQuests; }
    const ObservableList<ActiveQuestPtr>& ActiveQuests() const override { return activeQuests; }
    const ObservableList<ActiveQuestPtr>& TrackedQuests() const override { return trackedQuests; }
    const ObservableList<ActiveQuestPtr>& LeavingQuests() const override { return leavingQuests; }
    ActiveQuestPtr FindActiveQuest(Id<QuestBlueprint> questId) const override;

    void InitializeQuestState(const std::vector<QuestState>& states) override;
    void UpdateQuestState(const std::vector<QuestState>& states) override;
    void ResyncQuestStates(const std::vector<QuestState>& states) override;
    void UpdateQuestStateProgress(const std::vector<QuestStateUpdate>& questStates,
                                  std::span<const Vec3> worldPosition) override;
    ActiveQuestPtr AddOrUpdateQuestState(QuestState state) override;

    Task<> AcceptQuest(BlueprintPtr<QuestBlueprint> quest) override;
    Task<> AbandonQuest(ActiveQuestPtr quest) override;
    void TrackQuest(ActiveQuestPtr quest) override;
    void UntrackQuest(ActiveQuestPtr quest) override;
    void RestoreTrackedQuests() override;
    Task<> ClaimQuest(ActiveQuestPtr quest) override;
    Task<> ProgressQuest(Id<QuestBlueprint> questId, Id<QuestObjectiveBlueprint> objectiveId) override;
    void OnBlueprintsRefreshed() override;

private:
    /// The order in which progress reports came, since their pickups may land in another.
    struct ReportHistory {
        /// The number of the latest report at the time the server last said that the hero does not have the quest.
        std::int64_t endedAt = 0;
        /// By objective.
        std::map<int, std::int64_t> lastApplied;
        /// Refused claims since the last one that stood, which space out the automatic ones.
        int claimRefusals = 0;
    };

    bool IsAvailable(const QuestBlueprint& quest) const;
    bool Holds(const QuestPrerequisiteBlueprint& prerequisite) const;
    void CheckClaimable(const ActiveQuestPtr& quest);
    void OnEnterArea(const AreaData* area);
    bool RemoveQuestState(Id<QuestBlueprint> questId);
    /// The model while its claim or abandon awaits the answer. It takes the reports, as a refusal brings it back.
    ActiveQuestPtr FindLeavingQuest(Id<QuestBlueprint> questId) const;
    /// Starts a claim or an abandon: the quest is never on offer between the two lists.
    void StartLeaving(const ActiveQuestPtr& quest);
    void DropWaitingReports(Id<QuestBlueprint> questId);
    /// Ends a claim or an abandon; a refused one puts the model back.
    void FinishLeaving(const ActiveQuestPtr& quest, bool accepted);
    void SaveTrackedQuests();
    /// Puts back a quest whose untracking is undone, where it was among the tracked ones when there is room.
    void TrackAgain(const ActiveQuestPtr& quest, std::size_t index);

    Task<> ClaimAfterDelay(ActiveQuestPtr quest);
    /// An automatic claim tells of a refusal only when the claim before it stood.
    Task<> Claim(ActiveQuestPtr quest, bool automatic);
    Task<> AddOrUpdateQuestStateAfterDelay(QuestState state, double delay);
    /// Answers the seconds until the pickup has landed; 0 for progress that drops nothing.
    float DropLootForGatherQuests(const QuestStateUpdate& update, std::optional<Vec3> source);
    Task<> UpdateQuestStateAfterDelay(QuestStateUpdate update, double delay);

    const IBlueprintProvider& blueprintProvider;
    IGameClient& client;
    ClientState& clientState;
    ILocalStorage& localStorage;
    ILocalHeroMovementManager& movementManager;
    IAnnouncements& announcements;
    IAnalyticsManager& analyticsManager;

    ObservableList<ActiveQuestPtr> activeQuests;
    ObservableList<Id<QuestBlueprint>> completedQuests;
    ObservableList<ActiveQuestPtr> trackedQuests;
    ObservableList<ActiveQuestPtr> leavingQuests;
    /// By quest id: the server's state of a quest whose claim or abandon was out at the last resync.
    std::map<std::int64_t, QuestState> resyncedWhileLeaving;
    std::int64_t reportCount = 0;
    /// By quest id.
    std::map<std::int64_t, ReportHistory> reportHistories;
    Subscription areaSubscription;
};

} // namespace tolvaris
