/*
 * Connects the quest log's view to the quest manager. Clicks arrive as view events and act on the
 * one selected quest, while changes in the active quests flow back as a new list. The selected
 * quest and the view's details are set and cleared together, so a null selection means that no
 * details are open.
 */
#include "game/hub/quests/QuestScreenPresenter.h"

#include "domain/blueprints/QuestBlueprints.h"
#include "game/state/ClientState.h"
#include "game/state/quests/IQuestManager.h"

namespace tolvaris {

QuestScreenPresenter::QuestScreenPresenter(Ref<IQuestsScreenView> view, const ClientState& clientState)
    : view(view), questManager(*clientState.questManager) {
    view->Initialize(clientState);
    subscriptions += view->backClicked.Subscribe(this, &QuestScreenPresenter::OnBackClicked);
    subscriptions += view->questClicked.Subscribe(this, &QuestScreenPresenter::OnQuestClicked);
    subscriptions += view->abandonClicked.Subscribe(this, &QuestScreenPresenter::OnAbandonClicked);
    subscriptions += view->trackClicked.Subscribe(this, &QuestScreenPresenter::OnTrackClicked);
    subscriptions += view->claimClicked.Subscribe(this, &QuestScreenPresenter::OnClaimClicked);
    subscriptions +=
        questManager.ActiveQuests().collectionChanged.Subscribe(this, &QuestScreenPresenter::OnQuestsChanged);
    // The subscription covers later changes only, so the first list is filled by hand.
    OnQuestsChanged();
}

Task<> QuestScreenPresenter::Hide() {
    HideQuest();
    return view->Hide();
}

void QuestScreenPresenter::HideQuest() {
    currentQuest = nullptr;
    view->HideQuest();
}

void QuestScreenPresenter::OnQuestsChanged() {
    view->UpdateQuestList(questManager.ActiveQuests().Items());
    // A quest that has left the log, for example by being abandoned, must not stay open in the
    // details.
    if (currentQuest && !questManager.ActiveQuests().Contains(currentQuest))
        HideQuest();
}

void QuestScreenPresenter::OnQuestClicked(const BlueprintPtr<QuestBlueprint>& blueprint) {
    // The list hands over a blueprint, so the active quest is looked up by id. If it is no longer
    // active, the click does nothing and the current selection stays.
    if (const ActiveQuestPtr quest = questManager.FindActiveQuest(blueprint->id)) {
        currentQuest = quest;
        view->SelectQuest(*quest);
    }
}

void QuestScreenPresenter::OnTrackClicked() {
    if (!currentQuest)
        return;
    if (currentQuest->IsTracked().Value())
        questManager.UntrackQuest(currentQuest);
    else
        questManager.TrackQuest(currentQuest);
}

void QuestScreenPresenter::OnAbandonClicked() {
    // The request is not waited for: the details close at once, whatever its outcome. The list
    // changes when the manager's collection does.
    if (currentQuest)
        Ignore(questManager.AbandonQuest(currentQuest));
    HideQuest();
}

void QuestScreenPresenter::OnClaimClicked() {
    if (currentQuest)
        Ignore(questManager.ClaimQuest(currentQuest));
    HideQuest();
}

void QuestScreenPresenter::OnBackClicked() {
    HideQuest();
    backRequested.Raise();
}

} // namespace tolvaris
