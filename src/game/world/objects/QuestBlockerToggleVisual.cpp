/*
 * Looks up the barrier's blueprint and the quest manager, then shows one of two roots by whether
 * the required quests are completed. Refresh runs once at the end of Initialize, when both
 * pointers it reads are set, and again whenever the collection of completed quests changes.
 */
#include "game/world/objects/QuestBlockerToggleVisual.h"

#include "domain/blueprints/WorldBlueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/state/ClientState.h"
#include "game/state/quests/IQuestManager.h"
#include "game/world/objects/WorldObjectView.h"

namespace tolvaris {

void QuestBlockerToggleVisual::Initialize(WorldObjectView& parent, ClientState& clientState, IServerTime&) {
    blueprint = clientState.blueprintProvider->Get<BlockerBlueprint>(parent.ContentBlueprintId());
    questManager = clientState.questManager.get();
    subscriptions +=
        questManager->CompletedQuests().collectionChanged.Subscribe(this, &QuestBlockerToggleVisual::Refresh);
    Refresh();
}

void QuestBlockerToggleVisual::Refresh() {
    const auto isCompleted = [this](Id<QuestBlueprint> quest) {
        return questManager->CompletedQuests().Contains(quest);
    };
    // With no requirements this is true, so such a barrier shows as done from the start.
    const bool isDone = std::ranges::all_of(blueprint->requirements, isCompleted);
    if (questDoneRoot)
        questDoneRoot->SetActive(isDone);
    if (questNotDoneRoot)
        questNotDoneRoot->SetActive(!isDone);
    if (isDone && playVFXOnCompletion)
        PlayVFX();
}

} // namespace tolvaris
