#include "game/quests/popups/QuestInfoPopupPresenter.h"

#include "domain/blueprints/QuestBlueprints.h"
#include "domain/provider/IBlueprintProvider.h"
#include "game/items/IItemPreviewManager.h"
#include "game/quests/QuestLocator.h"
#include "game/state/quests/IQuestManager.h"

namespace tolvaris {

QuestInfoPopupPresenter::QuestInfoPopupPresenter(IPopupStack& popupStack, Ref<IQuestInfoPopupView> view,
                                                 Id<QuestBlueprint> questId, Id<WorldObjectInstanceBlueprint> sourceId,
                                                 const IBlueprintProvider& blueprintProvider,
                                                 IQuestManager& questManager, IItemPreviewManager& itemPreviewManager,
                                                 ISceneNavigation& sceneNavigation, IMapPingManager& mapPingManager)
    : PopupPresenterBase(view), popupStack(popupStack), blueprintProvider(blueprintProvider),
      questManager(questManager), sceneNavigation(sceneNavigation), mapPingManager(mapPingManager),
      questBlueprint(blueprintProvider.Get(questId)), activeQuest(questManager.FindActiveQuest(questId)) {
    view->SetQuest(*questBlueprint, activeQuest.get(), sourceId != 0 && questBlueprint->returnInstance == sourceId);

    subscriptions += view->closeClicked.Subscribe(this, &QuestInfoPopupPresenter::OnCloseClicked);
    subscriptions += view->claimClicked.Subscribe(this, &QuestInfoPopupPresenter::OnClaimClicked);
    subscriptions += view->acceptClicked.Subscribe(this, &QuestInfoPopupPresenter::OnAcceptClicked);
    subscriptions += view->abandonClicked.Subscribe(this, &QuestInfoPopupPresenter::OnAbandonClicked);
    subscriptions += view->locateClicked.Subscribe(this, &QuestInfoPopupPresenter::OnLocateClicked);
    subscriptions += view->itemHoldStarted.Subscribe(&itemPreviewManager,
                                                     &IItemPreviewManager::ShowWithComparisonToCurrentlyEquipped);
    subscriptions += view->itemHoldEnded.Subscribe(&itemPreviewManager, &IItemPreviewManager::Hide);
    subscriptions += popupStack.outsideClicked.Subscribe(this, &QuestInfoPopupPresenter::OnCloseClicked);
}

Task<QuestPopupCloseAction> QuestInfoPopupPresenter::WaitUntilClosed() {
    const QuestPopupCloseAction action = co_await answer.GetTask();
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
    if (!activeQuest)
        return;
    const Take take = TakeAction(QuestAction::Claim);
    if (take == Take::Start)
        claimTask = questManager.ClaimQuest(activeQuest);
    if (take != Take::Refused)
        Close(QuestPopupCloseAction::Claimed);
}

void QuestInfoPopupPresenter::OnAbandonClicked() {
    if (!activeQuest)
        return;
    const Take take = TakeAction(QuestAction::Abandon);
    if (take == Take::Start)
        Ignore(questManager.AbandonQuest(activeQuest));
    if (take != Take::Refused)
        Close(QuestPopupCloseAction::None);
}

QuestInfoPopupPresenter::Take QuestInfoPopupPresenter::TakeAction(QuestAction action) {
    if (!questAction) {
        questAction = action;
        return Take::Start;
    }
    return *questAction == action ? Take::Repeat : Take::Refused;
}

void QuestInfoPopupPresenter::OnLocateClicked() {
    if (isClosing || !activeQuest)
        return;
    Close(QuestPopupCloseAction::None);
    Ignore(QuestLocator::HandleLocateQuestClicked(&sceneNavigation, &questManager, &blueprintProvider, &mapPingManager,
                                                  activeQuest));
}

void QuestInfoPopupPresenter::Close(QuestPopupCloseAction action) {
    if (!HasFocus() || std::exchange(isClosing, true))
        return;
    Ignore(popupStack.Close(this));
    answer.TrySetResult(action);
}

} // namespace tolvaris
