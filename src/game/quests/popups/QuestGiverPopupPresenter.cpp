/*
 * Runs the popup in which the hero picks one of a giver's quests. Choosing a quest opens its info
 * popup, and ShowQuestInfo() waits for that to close, fetches the list again and decides whether
 * to close, to stay or to go on to the next quest. The list is fetched anew each time, because the
 * info popup may have changed what is available.
 */
#include "game/quests/popups/QuestGiverPopupPresenter.h"

#include "domain/blueprints/QuestBlueprints.h"
#include "domain/blueprints/WorldBlueprints.h"
#include "game/quests/popups/QuestGiverPopupView.h"
#include "game/quests/popups/QuestInfoPopupPresenter.h"
#include "game/state/quests/IQuestManager.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {

QuestGiverPopupPresenter::QuestGiverPopupPresenter(IPopupManager& popupManager, Ref<IQuestGiverPopupView> view,
                                                   const WorldObjectInstanceBlueprint& worldObject,
                                                   const WorldObjectBlueprint& worldObjectBlueprint,
                                                   const IQuestManager& questManager)
    : PopupPresenterBase(view), popupManager(popupManager), view(view), questManager(questManager),
      instanceId(worldObject.id), giverId(worldObjectBlueprint.id) {
    view->SetQuestGiver(worldObjectBlueprint);
    UpdateQuestList();
    // An outside tap and the close button take the same path, and both depend on the focus.
    subscriptions += popupManager.outsideClicked.Subscribe(this, &QuestGiverPopupPresenter::Close);
    subscriptions += view->closeClicked.Subscribe(this, &QuestGiverPopupPresenter::Close);
    subscriptions += view->questSelected.Subscribe(this, &QuestGiverPopupPresenter::OnQuestSelected);
}

void QuestGiverPopupPresenter::UpdateQuestList() {
    quests = questManager.GetAvailableQuests(giverId);
    view->UpdateQuestList(quests);
}

void QuestGiverPopupPresenter::OnQuestSelected(const BlueprintPtr<QuestBlueprint>& quest) {
    Ignore(ShowQuestInfo(quest->id));
}

Task<> QuestGiverPopupPresenter::ShowQuestInfo(Id<QuestBlueprint> questId) {
    // The instance goes along so that the info popup can tell whether it was opened where the
    // quest is handed in.
    const auto info = co_await popupManager.ShowQuestInfoPopup(questId, instanceId);
    const QuestPopupCloseAction action = co_await info->WaitUntilClosed();
    // This popup may have gone while the info popup was open, and then its view must not be
    // touched.
    if (IsDisposed())
        co_return;

    UpdateQuestList();
    // Tested before the action, so an empty list closes the popup even if the hero merely closed
    // the info.
    if (quests.empty())
        co_await popupManager.Dismiss(this);
    else if (action != QuestPopupCloseAction::None)
        co_await ShowQuestInfo(quests.front()->id);
}

void QuestGiverPopupPresenter::Close() {
    // While another popup has the focus, such as the info opened from here, an outside tap must
    // not close this one underneath.
    if (HasFocus())
        Ignore(popupManager.Close(this));
}

// Neither blueprint may be null, as both are dereferenced to build the presenter.
Task<Ref<QuestGiverPopupPresenter>> ShowQuestGiverPopup(IPopupManager& popupManager,
                                                        BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                                                        BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint,
                                                        const IQuestManager& questManager) {
    return popupManager.Show<QuestGiverPopupView>([&](const auto& view) {
        return MakeRef<QuestGiverPopupPresenter>(popupManager, view, *worldObject, *worldObjectBlueprint, questManager);
    });
}

} // namespace tolvaris
