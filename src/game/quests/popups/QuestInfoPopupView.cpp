/*
 * Wires the popup's widgets to the events its presenter listens to, and decides which of the four
 * quest actions are offered. SetQuest and HideQuestActions both switch the action buttons first
 * and then call ShowActionsRowIfOffered, which reads the buttons back. The buttons' own active
 * flags are thus the only record of what is on offer.
 */
#include "game/quests/popups/QuestInfoPopupView.h"

#include "domain/blueprints/QuestBlueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/ui/Button.h"
#include "game/quests/QuestInfoView.h"
#include "game/state/ClientState.h"
#include "game/state/quests/ActiveQuest.h"
#include "protocol/records/HeroDtos.h"

#include <algorithm>
#include <array>

namespace tolvaris {

void QuestInfoPopupView::OnLoaded() {
    subscriptions += acceptButton->clicked.ForwardTo(acceptClicked);
    subscriptions += closeButton->clicked.ForwardTo(closeClicked);
    subscriptions += claimButton->clicked.ForwardTo(claimClicked);
    subscriptions += abandonButton->clicked.ForwardTo(abandonClicked);
    subscriptions += locateButton->clicked.ForwardTo(locateClicked);
    subscriptions += questInfoView->itemHoldStarted.ForwardTo(itemHoldStarted);
    subscriptions += questInfoView->itemHoldEnded.ForwardTo(itemHoldEnded);
}

void QuestInfoPopupView::Initialize(const ClientState& clientState) {
    // The current hero is dereferenced here, so there must be one before the popup is initialized.
    questInfoView->Initialize(*clientState.blueprintProvider, clientState.currentHero->heroClass);
}

void QuestInfoPopupView::SetQuest(const QuestBlueprint& quest, const ActiveQuest* activeQuest,
                                  bool openedFromReturnInstance) {
    questInfoView->UpdateQuest(quest, activeQuest, openedFromReturnInstance);
    questInfoView->SetActive(true);

    // A claimable quest that was not opened from its return instance gets the locate button
    // instead of the claim button.
    const bool canClaim = activeQuest && openedFromReturnInstance && activeQuest->IsClaimable();
    acceptButton->SetActive(!activeQuest);
    claimButton->SetActive(canClaim);
    locateButton->SetActive(activeQuest && !canClaim);
    // Independent of claiming: a claimable quest that is not a main quest can show claim and
    // abandon together.
    abandonButton->SetActive(activeQuest && quest.type != QuestType::Main);
    ShowActionsRowIfOffered();
}

void QuestInfoPopupView::HideQuestActions() {
    for (const Ref<Button>& button : {acceptButton, claimButton, locateButton, abandonButton})
        button->SetActive(false);
    ShowActionsRowIfOffered();
}

void QuestInfoPopupView::ShowActionsRowIfOffered() {
    // Must run after the buttons are switched. The close button does not count, as it is there
    // with or without actions.
    actionsRow->SetActive(
        std::ranges::any_of(std::array{acceptButton, claimButton, locateButton, abandonButton},
                            [](const Ref<Button>& button) { return button->Object().IsActiveSelf(); }));
}

} // namespace tolvaris
