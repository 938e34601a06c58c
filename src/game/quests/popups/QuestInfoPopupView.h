#pragma once

#include "game/quests/popups/QuestInfoPopupPresenter.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

class Button;
class QuestInfoView;

class QuestInfoPopupView final : public PopupViewBase, public IQuestInfoPopupView {
public:
    void Initialize(const ClientState& clientState);
    void SetQuest(const QuestBlueprint& quest, const ActiveQuest* activeQuest, bool openedFromReturnInstance) override;
    void HideQuestActions() override;

private:
    void OnLoaded() override;
    /// The row of what the player can do with the quest takes room only while it offers something: the popup then
    /// ends at its rewards.
    void ShowActionsRowIfOffered();

    Ref<QuestInfoView> questInfoView;
    Ref<Button> acceptButton, closeButton, claimButton, abandonButton, locateButton;
    Ref<SceneObject> actionsRow;
    SCENE_MEMBERS(QuestInfoPopupView, PopupViewBase, questInfoView, acceptButton, closeButton, claimButton,
                  abandonButton, locateButton, actionsRow)
};

} // namespace tolvaris
