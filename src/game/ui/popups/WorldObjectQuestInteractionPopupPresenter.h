#pragma once

#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IPopupManager;

class IWorldObjectQuestInteractionPopupView : public virtual IPopupView {
public:
    Event<> okClicked;
    Event<> closeClicked;

    /// Shows the objective's header, message and button label. An IndexOutOfRangeError when it lacks one.
    virtual void SetQuest(const QuestObjectiveBlueprint& questObjectiveBlueprint) = 0;
};

/// Tells what an Interact objective is about, and completes it on OK.
class WorldObjectQuestInteractionPopupPresenter final : public PopupPresenterBase {
public:
    WorldObjectQuestInteractionPopupPresenter(IPopupStack& popupStack, Ref<IWorldObjectQuestInteractionPopupView> view,
                                              BlueprintPtr<QuestBlueprint> quest,
                                              BlueprintPtr<QuestObjectiveBlueprint> objective,
                                              IQuestManager& questManager);

private:
    void OnOkClicked();
    void Close();

    IPopupStack& popupStack;
    BlueprintPtr<QuestBlueprint> quest;
    BlueprintPtr<QuestObjectiveBlueprint> objective;
    IQuestManager& questManager;
};

Task<Ref<WorldObjectQuestInteractionPopupPresenter>>
ShowQuestInteractionPopup(IPopupManager& popupManager, BlueprintPtr<QuestBlueprint> quest,
                          BlueprintPtr<QuestObjectiveBlueprint> objective, IQuestManager& questManager);

} // namespace tolvaris
