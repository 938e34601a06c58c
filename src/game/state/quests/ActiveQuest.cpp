/*
 * Follows a quest's progress and says when the quest can be claimed. Whole states and single steps
 * both go through one method, which sets an objective's progress and then looks whether the quest
 * has become claimable. An objective with an unusable record is logged and kept, but it does not
 * count as done and so holds the quest back.
 */
#include "game/state/quests/ActiveQuest.h"

#include "core/Log.h"
#include "domain/Blueprints.h"

#include <algorithm>

namespace tolvaris {

ActiveQuestObjective::ActiveQuestObjective(const IBlueprintProvider& blueprintProvider, int index,
                                           Id<QuestObjectiveBlueprint> id)
    : blueprintProvider(blueprintProvider), index(index), id(id) {
    Bind();
}

ActiveQuestObjective::ActiveQuestObjective(const IBlueprintProvider& blueprintProvider,
                                           BlueprintPtr<QuestObjectiveBlueprint> blueprint)
    : blueprintProvider(blueprintProvider), objectiveBlueprint(std::move(blueprint)) {
    Validate();
}

void ActiveQuestObjective::Bind() {
    objectiveBlueprint = blueprintProvider.Get(id);
    Validate();
}

// Checks in two stages: if `IsDone` throws, both flags stay false; if only the template throws,
// the objective still counts progress but its descriptions come out empty. The getters test these
// flags so as not to run into the same error.
void ActiveQuestObjective::Validate() {
    isValid = hasTexts = false;
    try {
        // These throw for an unknown kind, and for a record that lacks an entry which they need.
        objectiveBlueprint->IsDone(0);
        isValid = true;
        objectiveBlueprint->GetShortDescriptionTemplate(blueprintProvider);
        hasTexts = true;
    } catch (const Error& error) {
        Log::Error("Bad quest objective id {}: {}", id, error.what());
    }
}

bool ActiveQuestObjective::IsDone() const {
    return isValid && objectiveBlueprint->IsDone(progress.Value());
}

int ActiveQuestObjective::GetProgressLimit() const {
    return isValid ? objectiveBlueprint->GetProgressLimit() : 1;
}

std::string ActiveQuestObjective::GetLongDescription() const {
    return hasTexts ? objectiveBlueprint->EvaluateLongDescription(blueprintProvider, progress.Value()) : "";
}

std::string ActiveQuestObjective::GetShortDescription() const {
    return hasTexts ? objectiveBlueprint->EvaluateShortDescription(blueprintProvider, progress.Value()) : "";
}

ActiveQuest::ActiveQuest(const IBlueprintProvider& blueprintProvider, QuestState state)
    : blueprintProvider(blueprintProvider), blueprint(blueprintProvider.Get(state.blueprintId)) {
    if (state.progress.size() != blueprint->objectives.size())
        Log::Error("Bad quest id {} {}", state.blueprintId, blueprint->name);
    // An objective's index is the size of the list before it is added: 0, 1, 2. `Update` needs the
    // objectives, so it comes after.
    for (const Id<QuestObjectiveBlueprint> id : blueprint->objectives)
        objectives.push_back(
            std::make_shared<ActiveQuestObjective>(blueprintProvider, static_cast<int>(objectives.size()), id));
    Update(std::move(state));
}

bool ActiveQuest::IsClaimable() const {
    // A quest without objectives is claimable until it is claimed, as `all_of` holds for an empty
    // list.
    return !questState.claimed && std::ranges::all_of(objectives, &ActiveQuestObjective::IsDone);
}

void ActiveQuest::Update(QuestState newState) {
    questState = std::move(newState);
    // With 3 objectives, a lone value of 5 becomes 5, 0, 0, so that each index below is in range;
    // surplus values are kept.
    questState.progress.resize(std::max(questState.progress.size(), objectives.size()));
    for (const auto& objective : objectives)
        SetProgress(objective->index, At(questState.progress, objective->index));
    if (questState.claimed && claimable.Value())
        claimable.Set(false);
}

void ActiveQuest::SetProgress(int index, int value) {
    if (!HasIndex(objectives, index))
        return;
    At(questState.progress, index) = value;
    At(objectives, index)->progress.Set(value);
    // Only turns the flag on; `Update` turns it off once the quest is claimed.
    if (!claimable.Value() && IsClaimable())
        claimable.Set(true);
}

void ActiveQuest::OnBlueprintsRefreshed() {
    blueprint = blueprintProvider.Get(QuestId());
    for (const auto& objective : objectives)
        objective->Bind();
}

} // namespace tolvaris
