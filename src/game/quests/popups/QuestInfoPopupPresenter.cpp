/*
 * Shows one quest and carries out the single action the hero takes on it. Each action button goes
 * through TakeAction(), which starts the flow only the first time, and then through Close(), which
 * settles the answer that WaitUntilClosed() hands to the opener. Until an action is taken, changes
 * of the active list can swap the quest's model or hide and restore the buttons. Closing needs the
 * focus, whereas starting an action does not.
 */
#include "game/quests/popups/QuestInfoPopupPresenter.h"

#include "domain/blueprints/QuestBlueprints.h"
#include "domain/provider/IBlueprintProvider.h"
#include "game/items/IItemPreviewManager.h"
#include "game/quests/QuestLocator.h"
#include "game/state/quests/IQuestManager.h"

#include <algorithm>

namespace tolvaris {

// `questBlueprint` must stay declared before `openedFromReturnInstance`, whose initializer reads
// it. A source of 0 means no object, so it never counts as the return place, even for a quest
// whose `returnInstance` is 0.
QuestInfoPopupPresenter::QuestInfoPopupPresenter(IPopupStack& popupStack, Ref<IQuestInfoPopupView> view,
                                                 Id<QuestBlueprint> questId, Id<WorldObjectInstanceBlueprint> sourceId,
                                                 const IBlueprintProvider& blueprintProvider,
                                                 IQuestManager& questManager, IItemPreviewManager& itemPreviewManager,
                                                 ISceneNavigation& sceneNavigation, IMapPingManager& mapPingManager)
    : PopupPresenterBase(view), popupStack(popupStack), view(view), blueprintProvider(blueprintProvider),
      questManager(questManager), sceneNavigation(sceneNavigation), mapPingManager(mapPingManager),
      questBlueprint(blueprintProvider.Get(questId)), activeQuest(questManager.FindActiveQuest(questId)),
      openedFromReturnInstance(sourceId != 0 && questBlueprint->returnInstance == sourceId) {
    // One whose claim or abandon is out is still the hero's, not one to accept.
    if (!activeQuest)
        if (const auto leaving = std::ranges::find(questManager.LeavingQuests(), questId, &ActiveQuest::QuestId);
            leaving != questManager.LeavingQuests().end())
            activeQuest = *leaving;
    ShowQuest();

    subscriptions += view->closeClicked.Subscribe(this, &QuestInfoPopupPresenter::OnCloseClicked);
    subscriptions += view->claimClicked.Subscribe(this, &QuestInfoPopupPresenter::OnClaimClicked);
    subscriptions += view->acceptClicked.Subscribe(this, &QuestInfoPopupPresenter::OnAcceptClicked);
    subscriptions += view->abandonClicked.Subscribe(this, &QuestInfoPopupPresenter::OnAbandonClicked);
    subscriptions += view->locateClicked.Subscribe(this, &QuestInfoPopupPresenter::OnLocateClicked);
    subscriptions += view->itemHoldStarted.Subscribe(&itemPreviewManager,
                                                     &IItemPreviewManager::ShowWithComparisonToCurrentlyEquipped);
    subscriptions += view->itemHoldEnded.Subscribe(&itemPreviewManager, &IItemPreviewManager::Hide);
    subscriptions += popupStack.outsideClicked.Subscribe(this, &QuestInfoPopupPresenter::OnCloseClicked);
    subscriptions +=
        questManager.ActiveQuests().collectionChanged.Subscribe(this, &QuestInfoPopupPresenter::OnQuestsChanged);
}

void QuestInfoPopupPresenter::ShowQuest() {
    // A quest the hero does not have keeps its actions, as it can be accepted. The value is
    // remembered so that OnQuestsChanged() can tell whether a redraw is needed.
    showsActions = !activeQuest || IsStillActive();
    view->SetQuest(*questBlueprint, activeQuest.get(), openedFromReturnInstance);
    if (!showsActions)
        view->HideQuestActions();
}

void QuestInfoPopupPresenter::OnQuestsChanged() {
    // Once it has acted, what it started is what the popup shows until it closes.
    if (!activeQuest || questAction || isClosing)
        return;
    // A resync may bring the quest back as a new model, which is the one to claim or abandon now.
    if (const ActiveQuestPtr current = questManager.FindActiveQuest(activeQuest->QuestId());
        current && current != activeQuest) {
        activeQuest = current;
        ShowQuest();
    } else if (IsStillActive() != showsActions) {
        // Reached when this quest has left the list or come back as the same model; changes to
        // other quests redraw nothing.
        ShowQuest();
    }
}

bool QuestInfoPopupPresenter::IsStillActive() const {
    // Compares the model and not just the id, so a model that a resync has replaced no longer
    // counts as active.
    return activeQuest && questManager.FindActiveQuest(activeQuest->QuestId()) == activeQuest;
}

Task<QuestPopupCloseAction> QuestInfoPopupPresenter::WaitUntilClosed() {
    const QuestPopupCloseAction action = co_await answer.GetTask();
    // OnClaimClicked() sets the task before it closes the popup, so it is in place once the answer
    // arrives. The opener thus fetches its list only after the claim has ended.
    co_await claimTask;
    co_return action;
}

void QuestInfoPopupPresenter::OnAcceptClicked() {
    if (questBlueprint->id == 0)
        return;
    const Take take = TakeAction(QuestAction::Accept);
    if (take == Take::Start)
        Ignore(questManager.AcceptQuest(questBlueprint));
    if (take != Take::Refused)
        Close(QuestPopupCloseAction::Accepted);
}

void QuestInfoPopupPresenter::OnClaimClicked() {
    // The quest must be active only for the first action. The claim itself may take it off the
    // list, and a second tap must still get through to close the popup.
    if (!activeQuest || (!questAction && !IsStillActive()))
        return;
    const Take take = TakeAction(QuestAction::Claim);
    // Must be stored before Close(), which may resume WaitUntilClosed() and so have it read the
    // task.
    if (take == Take::Start)
        claimTask = questManager.ClaimQuest(activeQuest);
    if (take != Take::Refused)
        Close(QuestPopupCloseAction::Claimed);
}

void QuestInfoPopupPresenter::OnAbandonClicked() {
    if (!activeQuest || (!questAction && !IsStillActive()))
        return;
    const Take take = TakeAction(QuestAction::Abandon);
    if (take == Take::Start)
        Ignore(questManager.AbandonQuest(activeQuest));
    // Reported as None, so that a quest giver's popup does not lead on to its next quest.
    if (take != Take::Refused)
        Close(QuestPopupCloseAction::None);
}

// If Claim is tapped first, it gets Start, a second Claim gets Repeat, and an Abandon after that
// gets Refused and does nothing. The choice is never reset, even if the server refuses.
QuestInfoPopupPresenter::Take QuestInfoPopupPresenter::TakeAction(QuestAction action) {
    if (!questAction) {
        questAction = action;
        return Take::Start;
    }
    return *questAction == action ? Take::Repeat : Take::Refused;
}

void QuestInfoPopupPresenter::OnLocateClicked() {
    if (isClosing || !IsStillActive())
        return;
    Close(QuestPopupCloseAction::None);
    Ignore(QuestLocator::HandleLocateQuestClicked(&sceneNavigation, &questManager, &blueprintProvider, &mapPingManager,
                                                  activeQuest));
}

void QuestInfoPopupPresenter::Close(QuestPopupCloseAction action) {
    // The focus is tested first, so a try without it leaves `isClosing` unset and a later tap can
    // still close the popup. Once set, further calls do nothing and the first answer stands.
    if (!HasFocus() || std::exchange(isClosing, true))
        return;
    Ignore(popupStack.Close(this));
    answer.TrySetResult(action);
}

} // namespace tolvaris
