/*
 * Moves quest models between the active and leaving lists and the completed ids, showing a change
 * before the server answers and undoing it on a refusal. Whole states come in through
 * AddOrUpdateQuestState, which passes unclaimed ones to CheckClaimable; that starts a delayed
 * claim or raises an event. Claims and abandons go through StartLeaving, the server call and
 * FinishLeaving, so a quest stays findable while its answer is out. Progress reports are numbered
 * on arrival but applied after their pickup lands, and a history for each quest tells which have
 * gone stale by then.
 */
#include "game/state/quests/QuestManager.h"

#include "client/IGameClient.h"
#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "game/state/ClientState.h"
#include "game/state/IAnnouncements.h"
#include "game/state/ILootDropManager.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/areas/AreaData.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/state/quests/FakeQuestItem.h"
#include "game/state/storage/ILocalStorage.h"
#include "game/state/storage/StoredJson.h"
#include "protocol/Conversions.h"

#include <algorithm>

namespace tolvaris {
namespace {

constexpr std::string_view trackedQuestsKey = "TrackedQuests";
constexpr std::size_t maxTrackedQuests = 4;
// In seconds, for a quest without refusals; ClaimAfterDelay doubles it for each refused claim.
constexpr double automaticClaimDelay = 1.5;
/// An automatic claim that the server keeps refusing is tried again at most this often.
constexpr double longestAutomaticClaimDelay = 48;
/// The longest that a claim tried again waits for the banners before it, in seconds.
constexpr double longestWaitForBanners = 12;
constexpr double followUpDelay = 1;

} // namespace

// The area subscription is the last member, so the quest lists already exist when its handler can
// first run.
QuestManager::QuestManager(const IBlueprintProvider& blueprintProvider, IGameClient& client, ClientState& clientState,
                           ILocalStorage& localStorage, ILocalHeroMovementManager& movementManager,
                           IAnnouncements& announcements, IAnalyticsManager& analyticsManager)
    : blueprintProvider(blueprintProvider), client(client), clientState(clientState), localStorage(localStorage),
      movementManager(movementManager), announcements(announcements), analyticsManager(analyticsManager),
      areaSubscription(movementManager.areaChanged.Subscribe([this](const AreaData& area) { OnEnterArea(&area); })) {}

BlueprintList<QuestBlueprint> QuestManager::GetAvailableQuests(Id<WorldObjectBlueprint> giver) const {
    auto quests = blueprintProvider.GetQuests(giver);
    std::erase_if(quests, [this](const auto& quest) { return !IsAvailable(*quest); });
    return quests;
}

// A leaving quest must be ruled out as well, since it is in neither of the other two lists while
// an abandon is pending. A quest without prerequisites passes the last test.
bool QuestManager::IsAvailable(const QuestBlueprint& quest) const {
    return !FindActiveQuest(quest.id) && !FindLeavingQuest(quest.id) && !completedQuests.Contains(quest.id) &&
           std::ranges::all_of(quest.prerequisites, [this](auto id) { return Holds(*blueprintProvider.Get(id)); });
}

// A prerequisite of a type not handled here counts as unmet, which keeps its quest off offer.
bool QuestManager::Holds(const QuestPrerequisiteBlueprint& prerequisite) const {
    switch (prerequisite.type) {
    case QuestPrerequisiteType::Quest: return completedQuests.Contains(prerequisite.value);
    case QuestPrerequisiteType::HeroClass:
        return static_cast<std::int32_t>(clientState.currentHero->heroClass) ==
               static_cast<std::int32_t>(prerequisite.value);
    default: return false;
    }
}

ActiveQuestPtr QuestManager::FindActiveQuest(Id<QuestBlueprint> questId) const {
    const auto found = std::ranges::find(activeQuests, questId, &ActiveQuest::QuestId);
    return found == activeQuests.end() ? nullptr : *found;
}

ActiveQuestPtr QuestManager::FindLeavingQuest(Id<QuestBlueprint> questId) const {
    const auto found = std::ranges::find(leavingQuests, questId, &ActiveQuest::QuestId);
    return found == leavingQuests.end() ? nullptr : *found;
}

// The area event may have fired before these quests were there, so the current area is entered
// once more for them. Without that, a travel objective for the place where the hero already stands
// would wait for the next area change.
void QuestManager::InitializeQuestState(const std::vector<QuestState>& states) {
    activeQuests.Clear();
    UpdateQuestState(states);
    OnEnterArea(movementManager.CurrentArea());
}

void QuestManager::UpdateQuestState(const std::vector<QuestState>& states) {
    for (const QuestState& state : states)
        AddOrUpdateQuestState(state);
}

void QuestManager::ResyncQuestStates(const std::vector<QuestState>& states) {
    std::vector<QuestState> changed;
    for (const QuestState& state : states) {
        // Taken now, it would stay as a second copy, also once the server has dropped it.
        if (FindLeavingQuest(state.blueprintId)) {
            // A later resync overwrites an earlier one, so FinishLeaving finds the newest state.
            resyncedWhileLeaving.insert_or_assign(state.blueprintId, state);
            continue;
        }
        const ActiveQuestPtr active = FindActiveQuest(state.blueprintId);
        // Equal states are skipped because an update publishes every objective and checks for a
        // claim again. With counters 2, 0 here and 2, 1 from the server the state is taken; with
        // 2, 0 on both sides and nothing else different it is not. A quest that is not active is
        // taken only if it is not completed either.
        if (active ? active->GetQuestState() != state : !completedQuests.Contains(state.blueprintId))
            changed.push_back(state);
    }
    UpdateQuestState(changed);
}

// Updates the existing model in place, so observers keep their object, and creates one only for an
// unclaimed quest that is not active. It does not look at the leaving list; callers that may meet
// a leaving quest have to check for that first, as the resync does.
ActiveQuestPtr QuestManager::AddOrUpdateQuestState(QuestState state) {
    ActiveQuestPtr quest = FindActiveQuest(state.blueprintId);
    if (quest) {
        quest->Update(state);
        if (state.claimed)
            activeQuests.Remove(quest);
    } else if (!state.claimed) {
        quest = std::make_shared<ActiveQuest>(blueprintProvider, state);
        activeQuests.Add(quest);
    }
    if (state.claimed) {
        // Progress still waiting for its pickup would otherwise find no active model and add the
        // finished quest again.
        DropWaitingReports(state.blueprintId);
        completedQuests.Add(state.blueprintId);
    } else {
        CheckClaimable(quest);
    }
    return quest;
}

void QuestManager::OnBlueprintsRefreshed() {
    for (const ActiveQuestPtr& quest : activeQuests)
        quest->OnBlueprintsRefreshed();
}

// Can run many times for one claimable quest, and each run may start another delayed claim.
// ClaimAfterDelay therefore tests the quest again when it wakes.
void QuestManager::CheckClaimable(const ActiveQuestPtr& quest) {
    if (!quest->IsClaimable())
        return;
    if (quest->Blueprint()->returnInstance == 0)
        Ignore(ClaimAfterDelay(quest));
    else
        questBecameClaimable.Raise(quest);
}

// Progresses at most one objective of a quest for each entry, the first unfinished one that leads
// to this area. A null area does nothing.
void QuestManager::OnEnterArea(const AreaData* area) {
    if (!area)
        return;
    const auto leadsHere = [area](const auto& objective) {
        const QuestObjectiveBlueprint& blueprint = *objective->ObjectiveBlueprint();
        return blueprint.type == QuestObjectiveType::TravelToArea && blueprint.areaId == area->AreaId() &&
               !objective->IsDone();
    };
    // Walks a copy, as progressing a quest publishes changes and their handlers may alter the
    // active list.
    for (const ActiveQuestPtr& quest : std::vector(activeQuests.Items()))
        if (const auto found = std::ranges::find_if(quest->Progress(), leadsHere); found != quest->Progress().end())
            Ignore(ProgressQuest(quest->QuestId(), (*found)->ObjectiveBlueprint()->id));
}

bool QuestManager::RemoveQuestState(Id<QuestBlueprint> questId) {
    const ActiveQuestPtr quest = FindActiveQuest(questId);
    if (!quest)
        return false;
    UntrackQuest(quest);
    return activeQuests.Remove(quest);
}

// Marks every report numbered so far as stale for this quest. If reports 7 and 8 are waiting when
// it ends, endedAt becomes 8 and both are dropped on landing, while report 9, which arrives later,
// still counts.
void QuestManager::DropWaitingReports(Id<QuestBlueprint> questId) {
    reportHistories[questId].endedAt = reportCount;
}

void QuestManager::StartLeaving(const ActiveQuestPtr& quest) {
    // Set first, since those who follow the active list look at it as the quest leaves.
    quest->isLeaving.Set(true);
    leavingQuests.Add(quest);
}

// Takes the stored resync state out in either case, so it cannot leak into a later claim or
// abandon. After a refusal the model goes back to the active list, or to the completed ids if the
// resync says it is claimed. If another model of the quest has become active meanwhile, that one
// stays and this one is let go.
void QuestManager::FinishLeaving(const ActiveQuestPtr& quest, bool accepted) {
    const auto resynced = resyncedWhileLeaving.extract(quest->QuestId());
    if (accepted) {
        DropWaitingReports(quest->QuestId());
    } else if (!FindActiveQuest(quest->QuestId())) {
        // What a resync brought meanwhile is newer than what the quest left with.
        if (resynced)
            quest->Update(resynced.mapped());
        if (quest->questState.claimed) {
            DropWaitingReports(quest->QuestId());
            completedQuests.Add(quest->QuestId());
        } else {
            activeQuests.Add(quest);
        }
    }
    // Comes last, so that a refused quest is already in its next list and no giver can offer it in
    // between.
    leavingQuests.Remove(quest);
}

void QuestManager::TrackQuest(ActiveQuestPtr quest) {
    if (quest->isTracked.Value())
        return;
    if (trackedQuests.size() >= maxTrackedQuests) {
        // A copy of the pointer, since removing the entry from the list would invalidate a
        // reference to it.
        const ActiveQuestPtr oldest = trackedQuests[0];
        oldest->isTracked.Set(false);
        trackedQuests.Remove(oldest);
    }
    quest->isTracked.Set(true);
    trackedQuests.Add(quest);
    SaveTrackedQuests();
}

// With A, B, C tracked and B's claim refused, B returns to index 1 between A and C. If D and E
// were tracked meanwhile, the list is full: TrackQuest drops A and puts B at the end. The index is
// clamped, as the list may have become shorter.
void QuestManager::TrackAgain(const ActiveQuestPtr& quest, std::size_t index) {
    if (quest->isTracked.Value())
        return;
    if (trackedQuests.size() >= maxTrackedQuests) {
        TrackQuest(quest);
        return;
    }
    quest->isTracked.Set(true);
    trackedQuests.Insert(std::min(index, trackedQuests.size()), quest);
    SaveTrackedQuests();
}

void QuestManager::UntrackQuest(ActiveQuestPtr quest) {
    quest->isTracked.Set(false);
    trackedQuests.Remove(quest);
    SaveTrackedQuests();
}

// Saves the ids in list order, which lets a restore keep which quest is the oldest and so the next
// to give way.
void QuestManager::SaveTrackedQuests() {
    std::vector<std::int64_t> ids;
    for (const ActiveQuestPtr& quest : trackedQuests)
        ids.push_back(quest->QuestId());
    localStorage.Save(trackedQuestsKey, Json::Serialize(ids));
}

// Needs the active quests to be loaded, because an id without an active quest is skipped, as are
// repeated ids and those beyond the limit. It saves nothing, so the stored ids stay as they are
// until the next change of tracking.
void QuestManager::RestoreTrackedQuests() {
    trackedQuests.Clear();
    for (const std::int64_t id : ReadStoredJson<std::vector<std::int64_t>>(localStorage.Get(trackedQuestsKey))) {
        const ActiveQuestPtr quest = FindActiveQuest(id);
        if (!quest || trackedQuests.Contains(quest) || trackedQuests.size() >= maxTrackedQuests)
            continue;
        quest->isTracked.Set(true);
        trackedQuests.Add(quest);
    }
}

Task<> QuestManager::AcceptQuest(BlueprintPtr<QuestBlueprint> quest) {
    if (FindActiveQuest(quest->id))
        co_return;
    // Read before the call, so the answer is converted for the hero who accepted the quest even if
    // another is current by then.
    const std::int64_t heroId = clientState.CurrentHeroId();
    const std::size_t objectiveCount = blueprintProvider.Get(quest->id)->objectives.size();
    // The predicted state has one zero counter for each objective, so progress can be shown and
    // changed before the server answers.
    const ActiveQuestPtr predicted = AddOrUpdateQuestState({heroId, quest->id, std::vector<int>(objectiveCount)});
    TrackQuest(predicted);

    const auto response = co_await client.Quest().AcceptQuest(heroId, quest->id);
    if (!response.IsSuccessful()) {
        // Without this, a progress report still waiting for its pickup would add the refused quest
        // again.
        DropWaitingReports(quest->id);
        RemoveQuestState(quest->id);
        co_return;
    }
    analyticsManager.TrackQuestAccepted(*quest);
    // A slow answer must not bring back a quest that was claimed or abandoned meanwhile.
    if (activeQuests.Contains(predicted))
        AddOrUpdateQuestState(ToDomain(*response.result, heroId));
}

Task<> QuestManager::AbandonQuest(ActiveQuestPtr quest) {
    // One whose claim is out or done, or that is being abandoned already, is not the server's to drop: a drop that
    // came before the claim would lose the finished quest.
    const ActiveQuestPtr leaving = FindActiveQuest(quest->QuestId());
    if (!leaving)
        co_return;
    // Enters the leaving list before it is taken off the active one, so a lookup for available
    // quests never finds it in neither.
    StartLeaving(leaving);
    RemoveQuestState(leaving->QuestId());
    // A call that throws rather than answers is a refusal: the quest must not stay out of both lists.
    bool isDropped = false;
    // Runs when the coroutine ends, by an answer or by an exception. It is declared after
    // isDropped, which it reads by reference, and so is destroyed before it.
    const ScopeGuard finish([&] {
        FinishLeaving(leaving, isDropped);
        leaving->isLeaving.Set(false);
        // It may have become claimable on the server meanwhile, or its automatic claim passed it by.
        if (!isDropped && activeQuests.Contains(leaving))
            CheckClaimable(leaving);
    });
    isDropped = (co_await client.Quest().AbandonQuest(clientState.CurrentHeroId(), leaving->QuestId())).IsSuccessful();
}

Task<> QuestManager::ClaimAfterDelay(ActiveQuestPtr quest) {
    // The delays are 1.5, 3, 6, 12, 24 and 48 seconds for 0 to 5 refusals. Capping the count at 5
    // also keeps the shift small however often the server refuses.
    const int refusals = std::min(reportHistories[quest->QuestId()].claimRefusals, 5);
    co_await Delay(std::min(automaticClaimDelay * (1 << refusals), longestAutomaticClaimDelay));
    // Tried again while the player is still told that it failed, the quest would leave the bar under that banner.
    for (double waited = 0; refusals > 0 && announcements.IsBusy() && waited < longestWaitForBanners;
         waited += automaticClaimDelay / 10)
        co_await Delay(automaticClaimDelay / 10);
    // Several of these may be waiting for one quest. The first to get here takes it off the active
    // list, and the others then find nothing to claim.
    if (activeQuests.Contains(quest) && quest->IsClaimable())
        co_await Claim(quest, true);
}

Task<> QuestManager::ClaimQuest(ActiveQuestPtr quest) {
    return Claim(std::move(quest), false);
}

Task<> QuestManager::Claim(ActiveQuestPtr quest, bool automatic) {
    // The flag is set below, before the server is asked, so a second claim of the same model ends
    // here.
    if (quest->questState.claimed)
        co_return;
    StartLeaving(quest);
    quest->questState.claimed = true;
    completedQuests.Add(quest->QuestId());
    activeQuests.Remove(quest);
    // The position has to be looked up before UntrackQuest removes the entry, as a refusal puts
    // the quest back there.
    const auto trackedAt = std::ranges::find(trackedQuests, quest);
    const std::optional<std::size_t> trackedIndex =
        trackedAt == trackedQuests.end() ? std::nullopt : std::optional(trackedAt - trackedQuests.begin());
    UntrackQuest(quest);

    // The order matters: FinishLeaving reads the claimed flag to choose between the active list
    // and the completed ids, so the predicted claim must be cleared first. It may set the claim
    // again from a resync, and then the quest is not tracked again.
    const auto undo = [this, quest, trackedIndex] {
        quest->questState.claimed = false;
        completedQuests.Remove(quest->QuestId());
        FinishLeaving(quest, false);
        quest->isLeaving.Set(false);
        if (trackedIndex && activeQuests.Contains(quest))
            TrackAgain(quest, *trackedIndex);
    };
    const std::int64_t heroId = clientState.CurrentHeroId();
    // A call that throws rather than answers is a refusal too; its error goes to the log.
    ScopeGuard unanswered(undo);
    const auto response = co_await client.Quest().ClaimQuest(heroId, quest->QuestId());
    // From here the answer decides, and the refusal branch calls undo itself; left armed, the
    // guard would also run it after a claim that stood.
    unanswered.Dismiss();
    if (!response.IsSuccessful()) {
        undo();
        // A claim that keeps being refused is retried quietly: the player heard of the first refusal.
        int& refusals = reportHistories[quest->QuestId()].claimRefusals;
        if (!automatic || refusals == 0)
            announcements.AddAnnouncement(
                {"Claim failed", quest->Blueprint()->name, AnnouncementMessageType::Warning, Ease::OutBack});
        // Counted before CheckClaimable, so the next automatic claim already waits longer: 3
        // seconds after the first refusal instead of 1.5.
        ++refusals;
        // Offers the claim again: at the quest's return object, or by itself a little later.
        if (activeQuests.Contains(quest))
            CheckClaimable(quest);
        co_return;
    }
    FinishLeaving(quest, true);
    quest->isLeaving.Set(false);
    reportHistories[quest->QuestId()].claimRefusals = 0;
    analyticsManager.TrackFunnelEvent("claimed_quest");
    analyticsManager.TrackQuestClaimed(*quest);
    announcements.AddAnnouncement(
        {"Quest Completed!", quest->Blueprint()->name, AnnouncementMessageType::Good, Ease::OutBack});

    // The claim stands on the server whatever its answer lacks, so the quests that follow it are still taken.
    const QuestRewardDto& reward = *response.result;
    if (reward.appliedReward) {
        const std::optional<RewardCollection> collection =
            reward.rewardCollection ? std::optional(ToDomain(*reward.rewardCollection)) : std::nullopt;
        if (!collection)
            Log::Warning("The claim of quest {} came without its reward collection", quest->QuestId().value);
        // Stays empty for a quest without a return object, so the reward is then applied without a
        // place of origin.
        std::vector<Vec3> sources;
        if (const auto returnInstance = quest->Blueprint()->returnInstance; returnInstance != 0)
            sources.push_back(ToKorvexVector(blueprintProvider.Get(returnInstance)->position));
        clientState.ApplyReward(ToDomain(*reward.appliedReward), collection ? &*collection : nullptr, true, sources);
    } else {
        Log::Warning("The claim of quest {} came without its applied reward", quest->QuestId().value);
    }

    for (const QuestStateDto& state : reward.updatedQuests.value_or({}))
        AddOrUpdateQuestState(ToDomain(state, heroId));
    if (reward.acceptedQuest)
        co_await AddOrUpdateQuestStateAfterDelay(ToDomain(*reward.acceptedQuest, heroId), followUpDelay);
}

Task<> QuestManager::AddOrUpdateQuestStateAfterDelay(QuestState state, double delay) {
    co_await Delay(delay);
    AddOrUpdateQuestState(std::move(state));
}

Task<> QuestManager::ProgressQuest(Id<QuestBlueprint> questId, Id<QuestObjectiveBlueprint> objectiveId) {
    const ActiveQuestPtr quest = FindActiveQuest(questId);
    if (!quest)
        co_return;
    const auto& objectiveIds = quest->Blueprint()->objectives;
    const auto position = std::ranges::find(objectiveIds, objectiveId);
    const auto index = position - objectiveIds.begin();
    // Works on a copy, which goes through AddOrUpdateQuestState like a server state and is also
    // what the server is sent.
    QuestState state = quest->questState;
    // Objectives and counters share their index. For the second objective and counters 3, 0 the
    // index is 1 and 3, 1 is sent; a refusal sets only that counter back to 0. A counter that is
    // not 0 ends the call, so entering an area twice does not report it twice.
    if (position == objectiveIds.end() || !HasIndex(state.progress, index) || At(state.progress, index) != 0)
        co_return;

    At(state.progress, index) = 1;
    AddOrUpdateQuestState(state);
    const auto response = co_await client.Quest().ProgressQuest(clientState.CurrentHeroId(), questId, state.progress);
    if (response.IsSuccessful())
        co_return;

    // Only this counter goes back: others may have moved meanwhile, and the quest may have left the list.
    quest->SetProgress(static_cast<int>(index), 0);
}

void QuestManager::UpdateQuestStateProgress(const std::vector<QuestStateUpdate>& questStates,
                                            std::span<const Vec3> worldPosition) {
    // Each report runs on its own and waits only for its own pickup, so they may finish in another
    // order than they came.
    for (const QuestStateUpdate& update : questStates)
        Ignore(UpdateQuestStateAfterDelay(update, DropLootForGatherQuests(update, PickLootSource(worldPosition))));
}

// Progress also counts without a loot manager or a matching objective; the answer is then 0 and
// nothing is shown flying. A negative time from the queue is raised to 0.
float QuestManager::DropLootForGatherQuests(const QuestStateUpdate& update, std::optional<Vec3> source) {
    const auto quest = blueprintProvider.Get(update.updatedState.blueprintId);
    if (!clientState.lootDropManager || !HasIndex(quest->objectives, update.progressIndex))
        return 0;
    const auto objective = blueprintProvider.Get(At(quest->objectives, update.progressIndex));
    if (objective->type != QuestObjectiveType::GatherQuestItems)
        return 0;
    const EvaluatedItemPtr item = CreateFakeQuestItem(*objective, update);
    return std::max(0.0f, clientState.lootDropManager->AddItemToQueue(item, source, false));
}

// Takes the update by value, because the coroutine outlives the caller's list; state refers to
// that copy.
Task<> QuestManager::UpdateQuestStateAfterDelay(QuestStateUpdate update, double delay) {
    const QuestState& state = update.updatedState;
    const int index = update.progressIndex;
    // Numbered before the delay, so the number tells the order of arrival and not that of landing.
    const std::int64_t report = ++reportCount;
    co_await Delay(delay);

    ReportHistory& history = reportHistories[state.blueprintId];
    // If reports 3 and 4 move the same objective and 4 lands first, 3 is dropped on landing, as
    // its older count would set the progress back.
    if (history.endedAt >= report || history.lastApplied[index] > report)
        co_return;
    history.lastApplied[index] = report;

    ActiveQuestPtr quest = FindLeavingQuest(state.blueprintId);
    if (!quest)
        quest = FindActiveQuest(state.blueprintId);
    // A report that comes after a resync is newer than what that brought.
    if (const auto resynced = resyncedWhileLeaving.find(state.blueprintId);
        resynced != resyncedWhileLeaving.end() && HasIndex(resynced->second.progress, index))
        At(resynced->second.progress, index) = HasIndex(state.progress, index) ? At(state.progress, index) : 0;
    if (!quest) {
        AddOrUpdateQuestState(state);
        co_return;
    }
    // Takes only the reported counter, as the rest of the state may be older than what shows. If
    // report 4 set counter 1 to 1 and report 3, with counters 5, 0, lands after it for counter 0,
    // the result is 5, 1 and not 5, 0.
    quest->SetProgress(index, HasIndex(state.progress, index) ? At(state.progress, index) : 0);
    CheckClaimable(quest);
}

} // namespace tolvaris
