/*
 * Pairs list rows with quests by index and reports a clicked row together with the quest it holds.
 */
#include "game/quests/QuestListItemView.h"

#include "domain/blueprints/QuestBlueprints.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace tolvaris {

void QuestListItemView::Fill(std::span<const Ref<QuestListItemView>> rows,
                             const BlueprintList<QuestBlueprint>& quests) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->SetActive(i < quests.size());
        if (i < quests.size())
            rows[i]->UpdateQuest(quests[i]);
    }
}

void QuestListItemView::OnLoaded() {
    subscriptions += button->clicked.Subscribe([this] {
        // A row can be clicked before it has been given a quest; then nothing is raised.
        if (quest)
            clicked.Raise(quest);
    });
}

// The quest must not be null. The texts are read through the member, since `value` has been moved
// from.
void QuestListItemView::UpdateQuest(BlueprintPtr<QuestBlueprint> value) {
    quest = std::move(value);
    titleLabel->SetText(quest->name);
    levelLabel->SetText(std::to_string(quest->level));
    locationLabel->SetText("Area Name");
    progressSlider->SetActive(false);
}

} // namespace tolvaris
