/*
 * Draws the quest log and turns button and row clicks into the events that its presenter listens
 * to. The details panel and the empty board take turns: SelectQuest shows the first, HideQuest the
 * second. While a quest is selected, a subscription to its tracked state keeps the track button's
 * label right.
 */
#include "game/hub/quests/QuestsScreenView.h"

#include "domain/blueprints/QuestBlueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/ui/Button.h"
#include "game/quests/QuestInfoView.h"
#include "game/quests/QuestListItemView.h"
#include "game/state/ClientState.h"
#include "game/state/quests/ActiveQuest.h"
#include "game/ui/widgets/SimpleButton.h"
#include "protocol/records/HeroDtos.h"

namespace tolvaris {

void QuestsScreenView::OnLoaded() {
    subscriptions += backButton->clicked.ForwardTo(backClicked);
    subscriptions += campaignButton->clicked.ForwardTo(campaignClicked);
    subscriptions += reputationButton->clicked.ForwardTo(reputationClicked);
    subscriptions += abandonButton->clicked.ForwardTo(abandonClicked);
    subscriptions += claimButton->clicked.ForwardTo(claimClicked);
    subscriptions += trackButton->clicked.ForwardTo(trackClicked);
    for (const auto& row : questListItems)
        subscriptions += row->clicked.ForwardTo(questClicked);
}

// Must come before the first SelectQuest, since the info view gets the blueprints and the hero's
// class here. The current hero has to be known by then.
void QuestsScreenView::Initialize(const ClientState& clientState) {
    questInfoView->Initialize(*clientState.blueprintProvider, clientState.currentHero->heroClass);
}

void QuestsScreenView::UpdateQuestList(const std::vector<ActiveQuestPtr>& quests) {
    BlueprintList<QuestBlueprint> blueprints;
    for (const ActiveQuestPtr& quest : quests)
        blueprints.push_back(quest->Blueprint());
    QuestListItemView::Fill(questListItems, blueprints);
}

void QuestsScreenView::SelectQuest(const ActiveQuest& quest) {
    infoRoot->SetActive(true);
    emptyBoard->SetActive(false);
    questInfoView->UpdateQuest(*quest.Blueprint(), &quest, false);
    // One handle holds the subscription, so picking another quest replaces the previous one and
    // the label follows only the quest on show.
    isTrackedHandle =
        quest.IsTracked().Subscribe([this](bool isTracked) { trackButton->SetLabel(isTracked ? "Untrack" : "Track"); });
    claimButton->SetActive(false);
    // Main quests cannot be abandoned from here, so their button is hidden.
    abandonButton->SetActive(quest.Blueprint()->type != QuestType::Main);
}

void QuestsScreenView::HideQuest() {
    infoRoot->SetActive(false);
    emptyBoard->SetActive(true);
    // Without this the label would go on following a quest whose details are closed.
    isTrackedHandle.Dispose();
}

} // namespace tolvaris
