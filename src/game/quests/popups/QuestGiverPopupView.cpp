/*
 * Fills the popup's rows and titles from what the presenter hands over, and forwards the clicks of
 * the rows and the close button as the view's own events.
 */
#include "game/quests/popups/QuestGiverPopupView.h"

#include "domain/blueprints/WorldBlueprints.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/quests/QuestListItemView.h"

namespace tolvaris {

void QuestGiverPopupView::OnLoaded() {
    subscriptions += closeButton->clicked.ForwardTo(closeClicked);
    // The rows are wired once here; later updates only fill them again.
    for (const auto& row : questListItems)
        subscriptions += row->clicked.ForwardTo(questSelected);
}

void QuestGiverPopupView::UpdateQuestList(const BlueprintList<QuestBlueprint>& quests) {
    QuestListItemView::Fill(questListItems, quests);
    emptyNote->SetActive(quests.empty());
}

void QuestGiverPopupView::SetQuestGiver(const WorldObjectBlueprint& worldObjectBlueprint) {
    titleLabel->SetText("Quests");
    subTitleLabel->SetText(worldObjectBlueprint.name);
}

} // namespace tolvaris
