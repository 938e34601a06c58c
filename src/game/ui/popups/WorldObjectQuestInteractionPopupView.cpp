/*
 * Shows a quest objective's texts and passes button clicks on as two separate events.
 */
#include "game/ui/popups/WorldObjectQuestInteractionPopupView.h"

#include "domain/blueprints/QuestBlueprints.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace tolvaris {

void WorldObjectQuestInteractionPopupView::OnLoaded() {
    subscriptions += okButton->clicked.ForwardTo(okClicked);
    subscriptions += closeButton->clicked.ForwardTo(closeClicked);
}

void WorldObjectQuestInteractionPopupView::SetQuest(const QuestObjectiveBlueprint& questObjectiveBlueprint) {
    // Positions are fixed: header, message, button label. With only two strings, the first two
    // labels are already changed when the third lookup fails.
    headerText->SetText(At(questObjectiveBlueprint.strings, 0));
    messageText->SetText(At(questObjectiveBlueprint.strings, 1));
    buttonText->SetText(At(questObjectiveBlueprint.strings, 2));
}

} // namespace tolvaris
