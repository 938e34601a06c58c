#pragma once

#include "core/Event.h"
#include "game/state/Forward.h"

namespace tolvaris {

/// What one quest giver, encounter or blocker means for the hero's quests. It keeps itself up to date.
class WorldObjectQuestStatus {
public:
    Event<> changed;

    /// Watches an object in place of the last. Objects of other kinds mean nothing for quests.
    void Watch(const ClientState& state, Id<WorldObjectInstanceBlueprint> instance,
               BlueprintPtr<WorldObjectBlueprint> activeBlueprint);
    void StopWatching();

    /// An objective names it, done or not.
    bool HasObjective() const { return !relevantObjectives.empty(); }
    bool HasOpenObjective() const;
    /// A finished quest can be handed in here.
    bool IsReturnTarget() const;
    bool HasAnyAvailableQuest() const { return hasAnyAvailableQuest; }

private:
    void RefreshQuestInfo();
    bool Serves(const QuestObjectiveBlueprint& objective) const;

    const ClientState* clientState = nullptr;
    Id<WorldObjectInstanceBlueprint> instanceId;
    BlueprintPtr<WorldObjectBlueprint> blueprint;

    std::vector<std::shared_ptr<ActiveQuestObjective>> relevantObjectives;
    std::vector<ActiveQuestPtr> relevantReturnTargets;
    bool hasAnyAvailableQuest = false;
    Subscriptions listSubscriptions;
    Subscriptions questSubscriptions;
};

/// Whether an unfinished objective asks for what this gather object yields.
bool IsWantedByQuest(const GatherBlueprint& gather, const IQuestManager& questManager);

} // namespace tolvaris
