/*
 * Works out which active quests concern one watched object and raises `changed` whenever the
 * answer may differ. Watch subscribes to the quest lists, and for a quest giver to the hero's
 * level too; each of those events runs RefreshQuestInfo, which rebuilds the relevant objectives
 * and return targets from scratch. Progress events are only forwarded, since the queries read done
 * and claimable from the kept quests when asked. IsWantedByQuest keeps no state and scans the
 * active quests on each call.
 */
#include "game/world/objects/WorldObjectQuestStatus.h"

#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/state/ClientState.h"
#include "game/state/hero/ProgressionState.h"
#include "game/state/quests/ActiveQuest.h"
#include "game/state/quests/IQuestManager.h"

namespace tolvaris {
namespace {

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

void WorldObjectQuestStatus::Watch(const ClientState& state, Id<WorldObjectInstanceBlueprint> instance,
                                   BlueprintPtr<WorldObjectBlueprint> activeBlueprint) {
    StopWatching();
    clientState = &state;
    instanceId = instance;
    blueprint = std::move(activeBlueprint);

    using enum WorldObjectContentType;
    const WorldObjectContentType kind = blueprint->contentType;
    if (kind != QuestGiver && kind != EnemyEncounter && kind != Blocker) {
        // Listeners must still drop what they showed for the previous object, whose lists
        // StopWatching has just emptied without raising anything.
        changed.Raise();
        return;
    }

    const auto refresh = [this] { RefreshQuestInfo(); };
    listSubscriptions += state.questManager->ActiveQuests().collectionChanged.Subscribe(refresh);
    if (kind == QuestGiver) {
        // What is on offer also depends on these: a quest is not offered again until its abandon has gone through.
        listSubscriptions += state.questManager->CompletedQuests().collectionChanged.Subscribe(refresh);
        listSubscriptions += state.questManager->LeavingQuests().collectionChanged.Subscribe(refresh);
        listSubscriptions += state.progressionState->Get(ProgressionType::Hero).level.Changed().Subscribe(refresh);
    }
    RefreshQuestInfo();
}

void WorldObjectQuestStatus::StopWatching() {
    listSubscriptions.Clear();
    questSubscriptions.Clear();
    relevantObjectives.clear();
    relevantReturnTargets.clear();
    hasAnyAvailableQuest = false;
}

bool WorldObjectQuestStatus::HasOpenObjective() const {
    // With no objectives all_of is true, so an object that no quest names has none open.
    return !std::ranges::all_of(relevantObjectives, &ActiveQuestObjective::IsDone);
}

bool WorldObjectQuestStatus::IsReturnTarget() const {
    return std::ranges::any_of(relevantReturnTargets, &ActiveQuest::IsClaimable);
}

void WorldObjectQuestStatus::RefreshQuestInfo() {
    // Without this, an objective that stays relevant would be forwarded once more after each
    // refresh.
    questSubscriptions.Clear();
    relevantObjectives.clear();
    relevantReturnTargets.clear();

    const IQuestManager& questManager = *clientState->questManager;
    for (const ActiveQuestPtr& quest : questManager.ActiveQuests()) {
        for (const auto& objective : quest->Progress()) {
            if (Serves(*objective->ObjectiveBlueprint())) {
                relevantObjectives.push_back(objective);
                questSubscriptions += objective->Progress().Changed().ForwardTo(changed);
            }
        }
        // Listed even while the quest is unfinished; IsReturnTarget checks whether it is
        // claimable.
        if (quest->Blueprint()->returnInstance == instanceId) {
            relevantReturnTargets.push_back(quest);
            questSubscriptions += quest->Claimable().Changed().ForwardTo(changed);
        }
    }
    // Offers go by the object's blueprint, while returns and interactions go by the placed
    // instance.
    hasAnyAvailableQuest = blueprint->contentType == WorldObjectContentType::QuestGiver &&
                           !questManager.GetAvailableQuests(blueprint->id).empty();
    changed.Raise();
}

bool WorldObjectQuestStatus::Serves(const QuestObjectiveBlueprint& objective) const {
    switch (objective.type) {
    case QuestObjectiveType::KillMobs:
    case QuestObjectiveType::GatherQuestItems: {
        if (blueprint->contentType != WorldObjectContentType::EnemyEncounter)
            return false;
        const auto encounter =
            clientState->blueprintProvider->Get<EnemyEncounterBlueprint>(blueprint->contentBlueprintId);
        // One shared mob is enough: an encounter of mobs 4 and 7 serves an objective with ids 7
        // and 9.
        return std::ranges::any_of(encounter->mobs, [&](std::int64_t mob) { return Contains(objective.ids, mob); });
    }
    // Only the first id counts: with ids 12 and 30, instance 12 serves and 30 does not.
    case QuestObjectiveType::Interact: return !objective.ids.empty() && instanceId == objective.ids.front();
    default: return false;
    }
}

bool IsWantedByQuest(const GatherBlueprint& gather, const IQuestManager& questManager) {
    for (const ActiveQuestPtr& quest : questManager.ActiveQuests()) {
        for (const auto& progress : quest->Progress()) {
            const QuestObjectiveBlueprint& objective = *progress->ObjectiveBlueprint();
            // Here the gather record lists the objectives by id, the other way round from Serves,
            // which looks mobs up in the objective's ids.
            if (objective.type == QuestObjectiveType::GatherQuestItems && !progress->IsDone() &&
                Contains(gather.questObjectives, objective.id))
                return true;
        }
    }
    return false;
}

} // namespace tolvaris
