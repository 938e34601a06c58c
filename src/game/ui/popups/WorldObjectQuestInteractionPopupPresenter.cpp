/*
 * Presents one quest objective: the view is filled on construction, OK reports progress to the
 * quest manager and then closes, while the close button or a click outside only closes.
 */
#include "game/ui/popups/WorldObjectQuestInteractionPopupPresenter.h"

#include "domain/blueprints/QuestBlueprints.h"
#include "game/state/quests/IQuestManager.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/popups/WorldObjectQuestInteractionPopupView.h"

namespace tolvaris {

WorldObjectQuestInteractionPopupPresenter::WorldObjectQuestInteractionPopupPresenter(
    IPopupStack& popupStack, Ref<IWorldObjectQuestInteractionPopupView> view, BlueprintPtr<QuestBlueprint> quest,
    BlueprintPtr<QuestObjectiveBlueprint> objective, IQuestManager& questManager)
    : PopupPresenterBase(view), popupStack(popupStack), quest(std::move(quest)), objective(std::move(objective)),
      questManager(questManager) {
    // The parameter of the same name was moved from in the initializer list, so the member must be
    // read here.
    view->SetQuest(*this->objective);
    subscriptions += view->okClicked.Subscribe(this, &WorldObjectQuestInteractionPopupPresenter::OnOkClicked);
    subscriptions += view->closeClicked.Subscribe(this, &WorldObjectQuestInteractionPopupPresenter::Close);
    subscriptions += popupStack.outsideClicked.Subscribe(this, &WorldObjectQuestInteractionPopupPresenter::Close);
}

void WorldObjectQuestInteractionPopupPresenter::OnOkClicked() {
    // The result is discarded, so closing does not depend on it.
    Ignore(questManager.ProgressQuest(quest->id, objective->id));
    Close();
}

void WorldObjectQuestInteractionPopupPresenter::Close() {
    // Outside clicks come from the shared stack, so a request can arrive while this popup lacks
    // focus; it is then ignored.
    if (HasFocus())
        Ignore(popupStack.Close(this));
}

Task<Ref<WorldObjectQuestInteractionPopupPresenter>>
ShowQuestInteractionPopup(IPopupManager& popupManager, BlueprintPtr<QuestBlueprint> quest,
                          BlueprintPtr<QuestObjectiveBlueprint> objective, IQuestManager& questManager) {
    return popupManager.Show<WorldObjectQuestInteractionPopupView>([&](const auto& view) {
        // The popup manager also serves as the stack that the presenter closes itself on.
        return MakeRef<WorldObjectQuestInteractionPopupPresenter>(popupManager, view, quest, objective, questManager);
    });
}

} // namespace tolvaris
